/*
 * Works on the number as text: sign, digits and exponent are split off, whole and fraction digits
 * are joined into one string, and that string is counted up or down. The separator then goes back
 * in by the number of fraction digits, so no value passes through floating point.
 */
#include "engine/digitstep.h"

namespace curlicue {

namespace {

// Decimal digits as a whole number, one added or taken away (the number is above zero when
// one is taken away).
void addOne(std::string &digits)
{
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at != '9') {
            ++*at;
            return;
        }
        *at = '0';
    }
    // Only nines get here: 999 has become 000 and grows to 1000.
    digits.insert(digits.begin(), '1');
}

// The length stays, so 100 becomes 099; StepLastDigit strips the leading zero.
void takeOne(std::string &digits)
{
    for (auto at = digits.rbegin(); at != digits.rend(); ++at) {
        if (*at != '0') {
            --*at;
            return;
        }
        *at = '9';
    }
}

bool isZero(const std::string &digits)
{
    return digits.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::optional<std::string> StepLastDigit(std::string_view text, int direction,
                                         const NumberFormat &format)
{
    text = TrimBlanks(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    std::string digits;
    for (; i < text.size() && IsDecimalDigit(text[i]); ++i)
        digits += text[i];
    const std::string_view separator = format.decimalSeparator;
    // An empty separator would match anywhere, so it counts as none.
    const bool hasSeparator = !separator.empty() && text.substr(i, separator.size()) == separator;
    std::size_t fractionDigits = 0;
    if (hasSeparator)
        for (i += separator.size(); i < text.size() && IsDecimalDigit(text[i]);
             ++i, ++fractionDigits)
            digits += text[i];
    // A lone sign or separator ends here, while ".5" and "5." pass.
    if (digits.empty())
        return std::nullopt;
    const std::string_view exponent = text.substr(i);
    if (!exponent.empty()) {
        std::size_t j = 1;
        if (exponent[0] != 'e' && exponent[0] != 'E')
            return std::nullopt;
        if (j < exponent.size() && (exponent[j] == '+' || exponent[j] == '-'))
            ++j;
        if (j == exponent.size())
            return std::nullopt;
        for (; j < exponent.size(); ++j)
            if (!IsDecimalDigit(exponent[j]))
                return std::nullopt;
    }

    // The signed whole number of last-digit units, moved by one.
    if (isZero(digits)) {
        // Zero has no side to move on, so the direction alone gives the sign: 0.00 down is -0.01.
        digits.back() = '1';
        negative = direction < 0;
    } else if ((direction > 0) != negative) {
        // Direction and sign agree, so the magnitude grows: -0.29 down is -0.30.
        addOne(digits);
    } else {
        takeOne(digits);
    }
    // -0.01 up gives 0.00, without a minus.
    if (isZero(digits))
        negative = false;

    // Leaves at least one whole digit: .5 up holds "6", padded to "06", and gives 0.6.
    if (digits.size() <= fractionDigits)
        digits.insert(0, fractionDigits + 1 - digits.size(), '0');
    std::string whole = digits.substr(0, digits.size() - fractionDigits);
    // For all zeros the search finds nothing, and the minimum keeps the last zero.
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    std::string result = negative ? "-" : "";
    result += whole;
    if (hasSeparator) {
        result += separator;
        result += digits.substr(digits.size() - fractionDigits);
    }
    result += exponent;
    return result;
}

} // namespace curlicue
