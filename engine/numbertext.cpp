#include "engine/numbertext.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace curlicue {

std::string FormatPresetValue(double value, const NumberFormat &format)
{
    // to_chars rounds from the exact binary value and, like %g, drops trailing zeros; unlike
    // printf it ignores the process locale.
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return WithDecimalSeparator(std::string(buffer, result.ptr), format);
}

std::string WithDecimalSeparator(std::string text, const NumberFormat &format)
{
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, format.decimalSeparator);
    return text;
}

std::string WithPoint(std::string text, const NumberFormat &format)
{
    if (format.decimalSeparator != ".")
        if (const auto at = text.find(format.decimalSeparator); at != std::string::npos)
            return text.substr(0, at) + '.' + text.substr(at + format.decimalSeparator.size());
    return text;
}

namespace {

[[noreturn]] void failConversion(std::string_view text, const char *kind, std::string reason = {})
{
    throw ConversionError("\"" + std::string(text) + "\" is an " + kind, std::move(reason));
}

std::string tooLong()
{
    return "a number is at most " + std::to_string(LongestNumberText) + " characters long";
}

// The value of a hexadecimal digit of either case; 99 for any other character.
unsigned digitValue(char c)
{
    if (IsDecimalDigit(c))
        return unsigned(c - '0');
    if (c >= 'a' && c <= 'f')
        return unsigned(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return unsigned(c - 'A' + 10);
    return 99;
}

bool equalsIgnoringCase(std::string_view text, std::string_view lowerWord)
{
    if (text.size() != lowerWord.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        if (c != lowerWord[i])
            return false;
    }
    return true;
}

struct DecimalShape {
    bool valid = false;
    bool atLeastOne = false; // the magnitude is 1 or more (used to tell overflow from underflow)
};

// Accepts digits [ "." digits ] [ ("e"|"E") [sign] digits ], with at least one digit before the
// exponent. So ".5" and "5." are numbers (0.5 and 5), as in C's strtod; ".", "e5" and "5e" are
// not.
DecimalShape checkDecimal(std::string_view body)
{
    DecimalShape shape;
    std::size_t i = 0;
    const std::size_t n = body.size();
    long long digitsBeforePoint = 0;
    long long firstSignificant = -1; // index among all mantissa digits
    long long mantissaDigits = 0;
    for (; i < n && IsDecimalDigit(body[i]); ++i, ++digitsBeforePoint, ++mantissaDigits)
        if (firstSignificant < 0 && body[i] != '0')
            firstSignificant = mantissaDigits;
    if (i < n && body[i] == '.')
        for (++i; i < n && IsDecimalDigit(body[i]); ++i, ++mantissaDigits)
            if (firstSignificant < 0 && body[i] != '0')
                firstSignificant = mantissaDigits;
    if (mantissaDigits == 0)
        return shape;
    long long exponent = 0;
    if (i < n && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < n && (body[i] == '+' || body[i] == '-'))
            negative = body[i++] == '-';
        if (i == n || !IsDecimalDigit(body[i]))
            return shape;
        for (; i < n && IsDecimalDigit(body[i]); ++i)
            exponent = std::min(exponent * 10 + (body[i] - '0'), 1'000'000'000LL);
        if (negative)
            exponent = -exponent;
    }
    if (i != n)
        return shape;
    shape.valid = true;
    shape.atLeastOne =
        firstSignificant >= 0 && digitsBeforePoint - 1 - firstSignificant + exponent >= 0;
    return shape;
}

} // namespace

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= 32)
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= 32)
        text.remove_suffix(1);
    return text;
}

double ParseReal(std::string_view text, const NumberFormat &format)
{
    const auto fail = [text] { failConversion(text, "invalid float"); };
    const std::string &decimal = format.decimalSeparator;
    const std::string &thousands = format.thousandsSeparator;
    if (!thousands.empty() && thousands != decimal && text.find(thousands) != text.npos)
        fail();
    if (decimal != "." && text.find('.') != text.npos)
        fail();

    std::string normalized(text);
    if (const auto at = decimal.empty() ? text.npos : text.find(decimal); at != text.npos) {
        normalized.assign(text.substr(0, at));
        normalized += '.';
        normalized += text.substr(at + decimal.size());
    }

    std::string_view rest = TrimBlanks(normalized);
    if (rest.size() > LongestNumberText)
        failConversion(text, "invalid float", tooLong());

    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    double value;
    if (equalsIgnoringCase(rest, "inf")) {
        value = std::numeric_limits<double>::infinity();
    } else if (equalsIgnoringCase(rest, "nan")) {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        const DecimalShape shape = checkDecimal(rest);
        if (!shape.valid)
            fail();
        const auto result = std::from_chars(rest.data(), rest.data() + rest.size(), value,
                                            std::chars_format::general);
        if (result.ec == std::errc::result_out_of_range) {
            // Too large a number is refused, as overflow is an error everywhere in this
            // program; one too small for a double is the nearest double, zero.
            if (shape.atLeastOne)
                fail();
            value = 0.0;
        } else if (result.ec != std::errc() || result.ptr != rest.data() + rest.size()) {
            fail();
        }
    }
    return negative ? -value : value;
}

std::int32_t ParseInt32(std::string_view text)
{
    const auto fail = [text] { failConversion(text, "invalid integer"); };
    if (text.size() > LongestNumberText)
        failConversion(text, "invalid integer", tooLong());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    unsigned base = 10;
    if (i < n) {
        const char c = text[i];
        if (c == '$' || c == 'x' || c == 'X') {
            base = 16;
            ++i;
        } else if (c == '0' && i + 1 < n && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
            base = 16;
            i += 2;
        } else if (c == '%') {
            base = 2;
            ++i;
        } else if (c == '&') {
            base = 8;
            ++i;
        }
    }
    bool anyDigit = false;
    for (; i < n && text[i] == '0'; ++i)
        anyDigit = true;

    // A value beyond the signed 32-bit range is refused, whatever the base: a count that
    // silently wrapped round would draw something else than was asked for.
    const std::uint64_t limit = negative ? std::uint64_t(1) << 31 : (std::uint64_t(1) << 31) - 1;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const unsigned digit = digitValue(text[i]);
        if (digit >= base || magnitude > (limit - digit) / base)
            fail();
        magnitude = magnitude * base + digit;
        anyDigit = true;
    }
    if (!anyDigit)
        fail();
    const std::uint64_t bits = negative ? std::uint64_t(0) - magnitude : magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

} // namespace curlicue
