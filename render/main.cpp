// volutra-render: draws a curlicue without a window, to PNG, SVG or CSV, and measures it.
#include "options.h"
#include "renderer.h"

#include <QLocale>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

// Standard output is checked once, at the end: whatever was printed must have arrived.
int finishStandardOutput(int exitCode)
{
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (!failed)
        return exitCode;
    std::fprintf(stderr, "volutra-render: Unable to write standard output: %s\n",
                 errno ? std::strerror(errno) : "write error");
    return 1;
}

curlicue::NumberFormat systemNumberFormat()
{
    const QLocale locale = QLocale::system();
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

} // namespace

int main(int argc, char **argv)
{
    // Past a file-size limit a write then fails with "File too large" and the run cleans up,
    // instead of being killed with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const curlicue::NumberFormat format = systemNumberFormat();
    RenderOptions options;
    try {
        options = parseRenderOptions(arguments, format);
    } catch (const UsageError &error) {
        std::fprintf(stderr, "volutra-render: %s\n\n%s", error.what(), RenderUsage);
        return 2;
    }
    if (options.help) {
        std::fputs(RenderUsage, stdout);
        return finishStandardOutput(0);
    }
    try {
        const std::string statistics = render(options, format);
        std::fputs(statistics.c_str(), stdout);
    } catch (const std::bad_alloc &) {
        // Pictures are checked against the memory first; what can still run out is the
        // convex hull of a curve with millions of vertices.
        std::fprintf(stderr, "volutra-render: out of memory%s\n",
                     options.stats ? " (the curve's convex hull has too many vertices)" : "");
        return finishStandardOutput(1);
    } catch (const std::exception &error) {
        std::fprintf(stderr, "volutra-render: %s\n", error.what());
        return finishStandardOutput(1);
    }
    return finishStandardOutput(0);
}
