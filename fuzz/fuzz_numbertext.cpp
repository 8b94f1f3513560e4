// Any text must convert to a value or fail with the conversion error, under every separator
// pair the program may meet; and a number that converts must be the one C's strtod reads.
#include "engine/numbertext.h"

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

// strtod in the "C" locale, whatever the process locale is.
double cStrtod(const std::string &text, char **end)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return strtod_l(text.c_str(), end, c);
}

void checkAgainstStrtod(std::string_view text, double value)
{
    if (!std::isfinite(value))
        return;
    std::size_t first = 0, last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    const std::string trimmed(text.substr(first, last - first));
    char *end = nullptr;
    const double expected = cStrtod(trimmed, &end);
    if (end != trimmed.c_str() + trimmed.size()
        || std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(value))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const curlicue::NumberFormat formats[] = {
        {".", ","}, {",", "."}, {",", "\u202F"}, {".", ""}, {",", ","}};
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    if (text.find('\0') != text.npos)
        return 0; // strtod stops at a NUL; the parser sees the whole text
    for (const auto &format : formats) {
        try {
            const double value = curlicue::ParseReal(text, format);
            if (&format == &formats[0])
                checkAgainstStrtod(text, value);
        } catch (const curlicue::ConversionError &) {
        }
    }
    try {
        curlicue::ParseInt32(text);
    } catch (const curlicue::ConversionError &) {
    }
    return 0;
}
