/*
 * Decides by explicit ASCII ranges, whatever the locale; an empty word is not plain, since
 * unquoted it would vanish.
 */
#include "platform/shellword.h"

#include <algorithm>
#include <cstring>

namespace platform {

bool isPlainWord(const std::string &word)
{
    return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')
               || std::strchr("_./:=,+-", c);
    });
}

} // namespace platform
