// Perceptually uniform colormaps for colour along the curve and density shading: a map's name,
// whether it runs backwards, and how many times it cycles along the curve.
#pragma once

#include "core/style/colour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace style {

inline constexpr int MaximumCycles = 1000;

// A gradient of the user's own: at position (0 at the low end, 1 at the high) the colour; between
// two stops each channel runs linearly, and outside them the nearer end's colour holds.
struct ColourStop {
    double position;
    Rgb colour;
    friend bool operator==(const ColourStop &, const ColourStop &) = default;
};
inline constexpr std::size_t FewestStops = 2, MostStops = 256;

struct Colormap {
    int map = 0; // its row of ColormapEntries(), whose first is the default
    bool reversed = false;
    int cycles = 1; // 1 ... MaximumCycles
    // Where not empty, the gradient in place of the map (whose row is then 0): FewestStops to
    // MostStops stops, their positions from 0 to 1 in order.
    std::vector<ColourStop> stops;
    friend bool operator==(const Colormap &, const Colormap &) = default;
};

// A map's name as ColormapNames() lists it (grey also as gray), or a gradient's stops as
// POSITION:COLOUR,... ("0:#000000,0.5:red,1:#ffffff", the positions with a point, the colours
// as --color takes them); _r after either runs it backwards.
std::optional<Colormap> ParseColormap(std::string_view text);
// "magma", "magma_r" reversed, or "0:#000000,1:#ffffff"; the cycles are written apart.
std::string ColormapText(const Colormap &colormap);
// A stop list's text, without the reversal.
std::string StopsText(const std::vector<ColourStop> &stops);
// The gradient a map's 256 colours make, from stops at count positions evenly apart (count at
// least FewestStops): where an editor of gradients starts from a built-in map.
std::vector<ColourStop> StopsOf(const Colormap &colormap, std::size_t count);
// The maps' names, in the order menus list them.
const std::vector<std::string> &ColormapNames();

// The map's (or the gradient's) 256 colours from its low end to its high, as 8-bit colours,
// reversed if it is.
std::array<Rgb, 256> ColormapColours(const Colormap &colormap);

// The whole number nearest to value >= 0, halves up: the one rounding of colours to 8 bits
// (std::lround is a library call, too slow for every pixel).
inline int Nearest(double value)
{
    return int(value + 0.5);
}

// Where position t (0 ... 1 along the curve, or up a density scale) falls in a map cycling
// cycles times: t itself for one cycle; each cycle runs from the map's low end to its high, and
// the end of the curve is the map's high end. Inline: every segment of a curve asks.
inline double CyclePosition(double t, int cycles)
{
    if (cycles <= 1 || t <= 0)
        return std::clamp(t, 0.0, 1.0);
    // Each cycle's positions lie in (0, 1], so that a cycle ends on the map's high end.
    const double u = std::min(t, 1.0) * cycles;
    return u - std::ceil(u) + 1;
}

// The colour of segment i of a curve whose last segment is last (0 for one segment), as an
// index into the map's 256 colours.
inline std::size_t ColourIndexAlong(double i, double last, int cycles)
{
    return std::size_t(Nearest(CyclePosition(last > 0 ? i / last : 0, cycles) * 255));
}

} // namespace style
