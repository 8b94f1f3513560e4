#include "platform/shellword.h"

namespace platform {

// As CommandLineToArgvW and the C library take a command line apart: backslashes are literal
// except before a quote, where they are doubled, and the quote escaped.
std::string shellWord(const std::string &word)
{
    if (isPlainWord(word))
        return word;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : word) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + '"';
}

} // namespace platform
