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

struct Colormap {
    int map = 0; // its row of ColormapEntries(), whose first is the default
    bool reversed = false;
    int cycles = 1; // 1 ... MaximumCycles
    friend bool operator==(const Colormap &, const Colormap &) = default;
};

// A map's name as ColormapNames() lists it (grey also as gray); NAME_r runs backwards.
std::optional<Colormap> ParseColormap(std::string_view text);
// "magma", or "magma_r" reversed; the cycles are written apart.
std::string ColormapText(const Colormap &colormap);
// The maps' names, in the order menus list them.
const std::vector<std::string> &ColormapNames();

// The map's 256 colours from its low end to its high, as 8-bit colours, reversed if it is.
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
