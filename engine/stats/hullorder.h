// The order the hull sorts points in, by x, then by y, and equality of points: lambdas rather
// than functions, so that the sorts and merges they are handed to inline them.
#pragma once

#include "engine/basics/curvepoint.h"

namespace curlicue::hullorder {

inline constexpr auto before = [](CurvePoint a, CurvePoint b) {
    return a.x < b.x || (a.x == b.x && a.y < b.y);
};

inline constexpr auto same = [](CurvePoint a, CurvePoint b) { return a.x == b.x && a.y == b.y; };

} // namespace curlicue::hullorder
