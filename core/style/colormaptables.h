// The published colormap tables, in colormaptables.cpp.
#pragma once

#include <array>

namespace style {

// 256 colours from the low end to the high: red, green and blue from 0 to 1.
using ColormapTable = std::array<std::array<double, 3>, 256>;

extern const ColormapTable ViridisTable;
extern const ColormapTable MagmaTable;
extern const ColormapTable InfernoTable;
extern const ColormapTable PlasmaTable;
extern const ColormapTable CividisTable;

} // namespace style
