// volutra-render: draws a curlicue without a window, to PNG, SVG or CSV, and measures it.
#include "interrupts.h"
#include "localeformat.h"
#include "options.h"
#include "renderer.h"
#include "version.h"

#include <QLocale>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

// Whatever was printed on standard output must have arrived.
bool standardOutputWritten()
{
    errno = 0;
    const bool failed = std::fflush(stdout) != 0 || std::ferror(stdout);
    if (failed)
        std::fprintf(stderr, "volutra-render: Unable to write standard output: %s\n",
                     errno ? std::strerror(errno) : "write error");
    return !failed;
}

// One run: the files are put in place only once the statistics have reached standard output,
// so that a run that fails changes nothing on disk.
int run(const RenderOptions &options, const curlicue::NumberFormat &format)
{
    try {
        RenderResult result = render(options, format);
        std::fputs(result.statistics.c_str(), stdout);
        if (!standardOutputWritten())
            return 1;
        for (output::OutputFile &file : result.files)
            file.publish();
        return 0;
    } catch (const std::bad_alloc &) {
        // Pictures are checked against the memory first; what can still run out is the
        // convex hull of a curve with millions of vertices.
        std::fprintf(stderr, "volutra-render: out of memory%s\n",
                     options.stats ? " (the curve's convex hull has too many vertices)" : "");
    } catch (const std::exception &error) {
        std::fprintf(stderr, "volutra-render: %s\n", error.what());
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    handleInterrupts(); // before any other thread starts
    // Past a file-size limit a write then fails with "File too large" and the run cleans up,
    // instead of being killed with its temporary file left behind.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const curlicue::NumberFormat format = numberFormatOf(QLocale::system());
    RenderOptions options;
    try {
        options = parseRenderOptions(arguments, format);
    } catch (const UsageError &error) {
        std::fprintf(stderr, "volutra-render: %s\n%s", error.what(), RenderHelpHint);
        return 2;
    }
    if (options.help || options.version) {
        std::fputs(options.help ? RenderUsage : "volutra-render " VOLUTRA_VERSION "\n", stdout);
        return standardOutputWritten() ? 0 : 1;
    }
    return run(options, format);
}
