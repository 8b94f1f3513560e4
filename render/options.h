// The command line of volutra-render.
#pragma once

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

enum class OutputKind { Png, Svg, Csv };

struct RenderOptions {
    int preset = 0;
    std::optional<std::string> s; // the preset's text when absent
    std::string points = "10000";
    std::string length = "1";
    std::int32_t width = 900;
    std::int32_t height = 600;
    std::optional<std::pair<std::int32_t, std::int32_t>> origin;
    bool fit = false;
    bool stats = false;
    std::optional<std::string> output; // the path's bytes as given; "-" is standard output
    std::optional<OutputKind> format;  // --format
    OutputKind outputKind = OutputKind::Png; // --format, or else the output's extension
    bool help = false;
};

// Throws UsageError.
RenderOptions parseRenderOptions(const std::vector<std::string> &arguments);

extern const char *const RenderUsage;
