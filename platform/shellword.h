// A word of a command line written so that the system's shell reads it back as it is: in sh's
// single quotes on POSIX, in the double quotes Windows programs take apart on Windows. Words of
// letters, digits and _./:=,+- only go as they are.
#pragma once

#include <string>

namespace platform {

std::string shellWord(const std::string &word);

// Whether the word goes as it is on every system.
bool isPlainWord(const std::string &word);

} // namespace platform
