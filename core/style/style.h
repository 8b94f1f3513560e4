// How a curve is drawn: the same style in both programs and every output. The default is the
// plain picture, one-bit red lines on white, exact to the pixel; any other style is antialiased:
// lines of a colour and width on a background (or none, transparent), colour running along the
// curve through a colormap, or each pixel shaded by how much line passes through it.
#pragma once

#include "core/style/colormap.h"
#include "core/style/colour.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace style {

enum class DensityScale { Linear, Log, Equalised };

inline constexpr double MinimumWidth = 0.25;
inline constexpr double MaximumWidth = 50;

struct Style {
    Rgb colour = 0xFF0000;
    std::optional<Rgb> background = Rgb(0xFFFFFF); // none: transparent
    double width = 1;                              // in pixels, MinimumWidth ... MaximumWidth
    std::optional<Colormap> colormap;              // colour along the curve, or density's colours
    std::optional<DensityScale> density;

    bool isDefault() const { return *this == Style{}; }
    friend bool operator==(const Style &, const Style &) = default;
};

// What a style draws, each with its own picture in memory.
enum class StyleKind {
    Plain,     // the default: one-bit lines
    Lines,     // antialiased lines of one colour
    Colourful, // colour along the curve
    Density,   // density shading
};
StyleKind KindOf(const Style &style);

// linear, log or eq.
std::optional<DensityScale> ParseDensityScale(std::string_view text);
const char *DensityScaleText(DensityScale scale);

// A mistake in a style's text; the message names the option.
struct StyleError {
    std::string message;
};

// The style's options, each "--" and its name on a command line, its name as a curve file's key.
inline constexpr const char *StyleOptionNames[] = {"color",    "background", "width",
                                                   "colormap", "cycles",     "density"};
// Whether the option ("--width") is one of them.
bool IsStyleOption(std::string_view option);
// The density scales, each with its name on a command line and its label in a menu.
struct DensityScaleEntry {
    const char *name;  // linear, log, eq
    const char *label; // Linear, Logarithmic, Equalised
    DensityScale scale;
};
std::span<const DensityScaleEntry> DensityScales();
// Their names: linear, log and eq.
std::vector<std::string> DensityScaleNames();

// Sets one of the style's options from its text (false for any other option). A wrong value is
// a StyleError. Numbers are written with a point.
bool SetStyleOption(Style &style, std::string_view option, std::string_view value);
// The options that give the style, those differing from the default, in the order above:
// SetStyleOption of each pair on a default style gives the style back.
std::vector<std::pair<std::string, std::string>> StyleOptions(const Style &style);

// Choices as a message lists them: "a, b or c".
std::string Alternatives(const std::vector<std::string> &choices);

// The width as written: the shortest text that reads back to it.
std::string WidthText(double width);

} // namespace style
