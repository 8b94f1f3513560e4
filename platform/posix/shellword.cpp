/*
 * Single-quotes a word unless it is plain; it's becomes 'it'\''s'.
 */
#include "platform/shellword.h"

namespace platform {

std::string shellWord(const std::string &word)
{
    if (isPlainWord(word))
        return word;
    std::string quoted = "'";
    for (const char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + '\'';
}

} // namespace platform
