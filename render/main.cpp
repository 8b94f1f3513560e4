// volutra-render: draws a curlicue without a window, to PNG, SVG or CSV, and measures it.
#include "core/failure.h"
#include "core/renderer.h"
#include "curvefile/curvefile.h"
#include "engine/presets.h"
#include "engine/threadcount.h"
#include "engine/threadstart.h"
#include "locale/localeformat.h"
#include "platform/arguments.h"
#include "platform/endingsignals.h"
#include "platform/processlimits.h"
#include "platform/standarddescriptors.h"
#include "render/interrupts.h"
#include "render/options.h"
#include "render/printable.h"
#include "render/progressbar.h"
#include "version.h"

#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace {

void report(const char *message, const char *after = "")
{
    std::fprintf(stderr, "volutra-render: %s\n%s", printable(message).c_str(), after);
}

// Writes the text on standard output, where it must arrive; a reader that went away ends the run
// as its signal does.
bool writeStandardOutput(const char *text)
{
    errno = 0;
    std::fputs(text, stdout);
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    if (errno == EPIPE)
        endRun(platform::brokenPipeStatus());
    report(("Unable to write standard output: "
            + std::string(errno ? std::strerror(errno) : "write error"))
               .c_str());
    return false;
}

// The curve of a curve file, in place of the options it gives; false (and the reason told) when
// the file cannot be read. Throws UsageError for options that do not fit the file.
bool takeCurveFile(CommandLine &options, const curlicue::NumberFormat &format)
{
    CurveFile curve;
    try {
        curve = readCurveFile(*options.curveFile);
    } catch (const CurveFileError &error) {
        report(error.what());
        return false;
    }
    options.preset = curve.preset;
    // A preset's file may keep the text of the user's S, which only the user entry draws, as
    // the window draws it.
    if (curve.preset == curlicue::UserPresetIndex)
        options.s = curlicue::WithDecimalSeparator(curve.s, format);
    options.points = curve.points;
    options.length = curve.length;
    options.origin = curve.origin;
    options.view = curve.view;
    if (options.zoom != 1) {
        if (!options.view) {
            report(("--zoom: the curve file " + *options.curveFile
                    + " has no view to zoom (it draws at actual size)")
                       .c_str());
            return false;
        }
        options.view->scale *= options.zoom;
        if (!std::isfinite(options.view->scale) || options.view->scale <= 0) {
            report("--zoom: the curve file's view's scale times the zoom is out of range");
            return false;
        }
    }
    if (curve.size && !options.sizeGiven) {
        options.width = curve.size->first;
        options.height = curve.size->second;
    }
    // The file's style, with the command line's options laid over it; --cycles goes round the
    // file's colormap, or the one given.
    if (givesStyleOption(options, "--cycles") && !curve.style.colormap
        && !givesStyleOption(options, "--colormap"))
        throw UsageError("--cycles needs --colormap: the curve file has none");
    options.style = curve.style;
    for (const auto &[option, value] : options.styleOptions)
        style::SetStyleOption(options.style, option, value);
    return true;
}

// One run: the files are put in place only once the statistics have reached standard output,
// so that a run that fails changes nothing on disk.
int run(const RenderOptions &options, const curlicue::NumberFormat &format)
{
    try {
        ProgressBar progress;
        RenderResult result = render(options, format, progress);
        if (!writeStandardOutput(result.statistics.c_str()))
            return 1;
        for (output::OutputFile &file : result.files)
            file.publish();
        return 0;
    } catch (const output::OutputError &error) {
        if (error.error() == EPIPE)
            endRun(platform::brokenPipeStatus());
        report(error.what());
    } catch (const std::exception &) {
        report(failureMessage(std::current_exception()).c_str());
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    output::openClosedStandardDescriptors(); // before anything else is opened
    try {
        handleInterrupts(); // before any other thread starts
    } catch (const curlicue::ThreadStartError &error) {
        report(error.what());
        return 1;
    }
    // A sweep holds a finished file open for each frame until the end.
    platform::allowAllOpenFiles();
    const std::vector<std::string> arguments = platform::commandLineArguments(argc, argv);
    const curlicue::NumberFormat format = numberFormatOf(QLocale::system());
    CommandLine options;
    try {
        options = parseRenderOptions(arguments, format);
    } catch (const UsageError &error) {
        report(error.what(), RenderHelpHint);
        return 2;
    }
    if (options.help || options.version) {
        return writeStandardOutput(options.help ? RenderUsage.c_str()
                                                : "volutra-render " VOLUTRA_VERSION "\n")
                   ? 0
                   : 1;
    }
    if (options.curveFile) {
        try {
            if (!takeCurveFile(options, format))
                return 1;
            checkStyleFitsOutput(options);
        } catch (const UsageError &error) {
            report(error.what(), RenderHelpHint);
            return 2;
        }
    }
    if (options.threads)
        curlicue::SetWorkThreads(*options.threads);
    return run(options, format);
}
