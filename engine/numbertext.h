// Number text: how a preset is shown in the S field, and how the three input texts become
// numbers. The locale's separators are passed in; nothing here reads the
// process locale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace curlicue {

// The longest text a number may have, blanks around a real's left aside.
inline constexpr std::size_t LongestNumberText = 255;

// A text that could not be converted; the message quotes the text exactly as typed. Where the
// message alone does not tell why (the text is too long), reason() does; else it is empty.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const std::string &message, std::string reason = {})
        : std::runtime_error(message), reason_(std::move(reason))
    {
    }
    const std::string &reason() const { return reason_; }
    // The message, with the reason after it where there is one.
    std::string explained() const
    {
        return reason_.empty() ? std::string(what()) : std::string(what()) + " (" + reason_ + ")";
    }

private:
    std::string reason_;
};

// The user's number format. Each separator is one character, UTF-8 encoded; an empty thousands
// separator means the locale groups without one.
struct NumberFormat {
    std::string decimalSeparator = ".";
    std::string thousandsSeparator = ",";
};

// The value rounded to 15 significant digits, trailing fraction zeros dropped, with the locale's
// decimal separator.
std::string FormatPresetValue(double value, const NumberFormat &format);

// A number's text as C++ writes it, its decimal point replaced by the format's separator.
std::string WithDecimalSeparator(std::string text, const NumberFormat &format);
// The other way round: a text as the format writes it, its first decimal separator a point.
std::string WithPoint(std::string text, const NumberFormat &format);

// The text without the blanks around it: spaces and control characters, as a field's number
// is read.
std::string_view TrimBlanks(std::string_view text);
inline bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Throws ConversionError "\"text\" is an invalid float".
double ParseReal(std::string_view text, const NumberFormat &format);

// Throws ConversionError "\"text\" is an invalid integer", also for a value beyond the signed
// 32-bit range.
std::int32_t ParseInt32(std::string_view text);

} // namespace curlicue
