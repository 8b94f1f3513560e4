#include "platform/arguments.h"

#include "platform/windows/widepath.h"

#include <windows.h>

#include <shellapi.h>

namespace platform {

std::vector<std::string> commandLineArguments(int, char **)
{
    // argv holds the arguments in the code page, which may not spell every name: the wide
    // command line does.
    int count = 0;
    wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide && i < count; ++i)
        arguments.push_back(narrow(wide[i]));
    LocalFree(wide);
    return arguments;
}

} // namespace platform
