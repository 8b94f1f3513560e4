// The command line of volutra-render.
#pragma once

#include "core/renderoptions.h"
#include "engine/numbertext.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line that cannot be understood; the message says why.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command line's own: --help and --version, and the options of a run.
struct CommandLine : RenderOptions {
    bool help = false;
    bool version = false;
    // --curve: a curve file of the window's, whose curve and place the run takes (and its size,
    // unless --size was given).
    std::optional<std::string> curveFile;
    bool sizeGiven = false;
    double zoom = 1;            // --zoom, for a curve file's view
    std::optional<int> threads; // --threads
    // The style's options as given, to lay over a curve file's style.
    std::vector<std::pair<std::string, std::string>> styleOptions;
};

// Numbers (S, the sweep's ends) are read in the given format; the texts of S, the points and the
// length are checked as the window checks its fields. Throws UsageError.
CommandLine parseRenderOptions(const std::vector<std::string> &arguments,
                               const curlicue::NumberFormat &format);

// Whether the command line gives the style option (--cycles, say).
bool givesStyleOption(const CommandLine &options, const char *option);

// Whether the output can hold the options' style (a CSV list has none, an SVG drawing no density);
// throws UsageError naming the option. For a curve file's style too, once it is laid in.
void checkStyleFitsOutput(const CommandLine &options);

extern const std::string RenderUsage;
// The formats --format names, as it takes them: png, svg, csv and gif.
std::vector<std::string> OutputFormatNames();
// The one line that follows a usage error's message.
extern const char *const RenderHelpHint;
