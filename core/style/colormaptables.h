// The colormaps: each one's name and published table, in colormaptables.cpp. A map is added
// there, a table and a row; a Colormap names it by its row.
#pragma once

#include "core/style/colormap.h"

#include <array>
#include <span>

namespace style {

// 256 colours from the low end to the high: red, green and blue from 0 to 1.
using ColormapTable = std::array<std::array<double, 3>, 256>;

struct ColormapEntry {
    const char *name;           // as a user writes it
    const ColormapTable *table; // none for grey, which runs from black to white
};

// Every colormap, in the order menus list them.
std::span<const ColormapEntry> ColormapEntries();

} // namespace style
