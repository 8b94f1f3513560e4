/*
 * Queries and writes standard error's descriptor directly, bypassing the stdio and iostream
 * buffers.
 */
#include "platform/console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace platform {

bool standardErrorIsTerminal()
{
    return isatty(STDERR_FILENO) == 1;
}

int terminalColumns()
{
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

void writeStandardError(std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data(), text.size());
        if (written <= 0)
            return;
        // A write may take only part of the text; the next pass sends the rest.
        text.remove_prefix(std::size_t(written));
    }
}

} // namespace platform
