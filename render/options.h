// The command line of volutra-render.
#pragma once

#include "fitmapping.h"
#include "numbertext.h"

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

enum class OutputKind { Png, Svg, Csv, Gif };

// --sweep FROM:TO:FRAMES: frame k of FRAMES draws S_k, FROM for the first frame, TO for the
// last, and (1 - t) * FROM + t * TO with t = k / (FRAMES - 1) between them.
struct Sweep {
    double from;
    double to;
    std::int32_t frames; // at least 2
    double S(std::int32_t frame) const;
};

// A file name with one printf-style integer field, %d, %5d or %05d (%% is a percent sign),
// written for one frame; its number is formatted here, never by printf itself.
struct FrameFileName {
    std::string before, after;
    int width = 0;
    bool zeros = false;
    std::string operator()(std::int32_t frame) const;
    // The pattern's field, or nothing when the name has no field; throws UsageError for a
    // name with more than one or a malformed one.
    static std::optional<FrameFileName> parse(const std::string &name);
};

struct RenderOptions {
    int preset = 0;
    std::optional<std::string> s; // the preset's text when absent
    std::optional<Sweep> sweep;   // instead of s
    int fps = 25;                 // frames per second of an animated GIF
    std::string points = "10000";
    std::string length = "1";
    std::int32_t width = 900;
    std::int32_t height = 600;
    std::optional<std::pair<std::int32_t, std::int32_t>> origin;
    bool fit = false;
    bool stats = false;
    std::optional<std::string> output;       // the path's bytes as given; "-" is standard output
    std::optional<OutputKind> format;        // --format
    OutputKind outputKind = OutputKind::Png; // --format, or else the output's extension
    std::optional<FrameFileName> frameFiles; // a sweep's numbered output files
    bool help = false;
    bool version = false;
    // Not on the command line: a mapping of the window's own (a view), in place of the origin or
    // the fit, for the animations the window saves.
    std::optional<curlicue::FitMapping> mapping;
};

// Numbers (S, the sweep's ends) are read in the given format; the texts of S, the points and the
// length are checked as the window checks its fields. Throws UsageError.
RenderOptions parseRenderOptions(const std::vector<std::string> &arguments,
                                 const curlicue::NumberFormat &format);

extern const char *const RenderUsage;
// The one line that follows a usage error's message.
extern const char *const RenderHelpHint;
