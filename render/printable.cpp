/*
 * Builds the escaped copy in a single pass, byte by byte.
 */
#include "render/printable.h"

std::string printable(std::string_view text)
{
    static const char digits[] = "0123456789abcdef";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and wrongly count as
        // below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        // Doubled, so that a literal backslash and n differ from an escaped newline.
        case '\\':
            shown += "\\\\";
            break;
        case '\n':
            shown += "\\n";
            break;
        case '\t':
            shown += "\\t";
            break;
        case '\r':
            shown += "\\r";
            break;
        case '\033':
            shown += "\\e";
            break;
        default:
            if (byte < 0x20 || byte == 0x7f) {
                // Two digits, high half first: 0x7f gives 7, then f.
                shown += "\\x";
                shown += digits[byte >> 4];
                shown += digits[byte & 15];
            } else {
                shown += c;
            }
        }
    }
    return shown;
}
