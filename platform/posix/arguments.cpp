/*
 * Copies argv past the program's name; argc 0 gives an empty list.
 */
#include "platform/arguments.h"

namespace platform {

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    return std::vector<std::string>(argv + (argc > 0), argv + argc);
}

} // namespace platform
