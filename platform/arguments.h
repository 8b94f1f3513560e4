// The command line's arguments as the program takes them: UTF-8 on Windows, whatever the
// system's code page; on POSIX the arguments' bytes as they came.
#pragma once

#include <string>
#include <vector>

namespace platform {

// The arguments after the program's name.
std::vector<std::string> commandLineArguments(int argc, char **argv);

} // namespace platform
