#include "platform/endingsignals.h"

#include <windows.h>

#include <atomic>
#include <cstdlib>

namespace platform {

namespace {

std::atomic<void (*)(int)> ending{nullptr};

// The system calls it on a thread of its own, where it may take locks; a closed console, a
// logoff or a shutdown ends the process when it returns, or some seconds later.
BOOL WINAPI endOnControl(DWORD event)
{
    int status = 0;
    switch (event) {
    case CTRL_C_EVENT:
        status = 130;
        break;
    case CTRL_BREAK_EVENT:
        status = 149;
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        status = 129;
        break;
    default:
        return FALSE;
    }
    if (auto *end = ending.load())
        end(status);
    return FALSE;
}

} // namespace

void watchEndingSignals(void (*end)(int status))
{
    ending = end;
    SetConsoleCtrlHandler(endOnControl, TRUE);
}

void ignoreWriteSignals()
{
    // Windows raises no signal for a failed write: it fails and is reported.
}

int brokenPipeStatus()
{
    return 141; // as 128 + SIGPIPE on POSIX systems
}

void exitAtOnce(int status)
{
    std::_Exit(status);
}

} // namespace platform
