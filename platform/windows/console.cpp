/*
 * Looks up the standard error handle on each call, to query its console or write to it unbuffered.
 */
#include "platform/console.h"

#include <windows.h>

namespace platform {

bool standardErrorIsTerminal()
{
    DWORD mode = 0;
    return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

int terminalColumns()
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(GetStdHandle(STD_ERROR_HANDLE), &info))
        return 0;
    // Both edges are inclusive: 0 to 119 makes 120 columns.
    return info.srWindow.Right - info.srWindow.Left + 1;
}

void writeStandardError(std::string_view text)
{
    const HANDLE error = GetStdHandle(STD_ERROR_HANDLE);
    while (!text.empty()) {
        DWORD written = 0;
        // A write that takes nothing ends the loop too, or it would spin forever.
        if (!WriteFile(error, text.data(), DWORD(text.size()), &written, nullptr) || written == 0)
            return;
        text.remove_prefix(written);
    }
}

} // namespace platform
