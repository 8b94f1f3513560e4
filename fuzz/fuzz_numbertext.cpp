// Any text must convert to a value or fail with the conversion error, under every separator
// pair the program may meet.
#include "numbertext.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const curlicue::NumberFormat formats[] = {
        {".", ","}, {",", "."}, {",", "\u202F"}, {".", ""}, {",", ","}};
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    for (const auto &format : formats) {
        try {
            curlicue::ParseReal(text, format);
        } catch (const curlicue::ConversionError &) {
        }
    }
    try {
        curlicue::ParseInt32(text);
    } catch (const curlicue::ConversionError &) {
    }
    return 0;
}
