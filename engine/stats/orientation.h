// Which side of a line a point lies on, decided exactly, so that a hull built from the same
// points has the same vertices whatever order they come in.
#pragma once

#include "engine/basics/curvepoint.h"

#include <cmath>
#include <cstddef>

namespace curlicue {

// The sign of the exact value. Its products' rounding errors come from fused multiply-adds
// where the processor has them, else from splitting the factors; that way is also here on its
// own, for tests on any processor.
int ExactOrientation(CurvePoint o, CurvePoint a, CurvePoint b);
int SplitExactOrientation(CurvePoint o, CurvePoint a, CurvePoint b);

// Bound on the rounding error of the cross product below, relative to the sum of its two
// products' magnitudes (Shewchuk's, for orient2d).
inline constexpr double CrossErrorBound = (3.0 + 16.0 * 0x1p-53) * 0x1p-53;

// What the quick sides answer when rounding errors could reach the sign.
inline constexpr int Uncertain = 2;

// The sign of (a - o) x (b - o) as computed, where it lies farther from zero than its rounding
// errors reach: 1 when b lies strictly left of the line from o to a, -1 strictly right, 0 on
// it. Else Uncertain.
inline int ComputedOrientation(CurvePoint o, CurvePoint a, CurvePoint b)
{
    const double ax = a.x - o.x, ay = a.y - o.y, bx = b.x - o.x, by = b.y - o.y;
    const double left = ax * by;
    const double right = ay * bx;
    const double cross = left - right;
    const double bound = CrossErrorBound * (std::abs(left) + std::abs(right));
    if (cross > bound)
        return 1;
    if (-cross > bound)
        return -1;
    // A difference that comes out zero is exactly zero: with one in each product, the points
    // coincide or lie on a line parallel to an axis.
    if ((ax == 0.0 || by == 0.0) && (ay == 0.0 || bx == 0.0))
        return 0;
    return Uncertain;
}

// The same value computed from a and from b, the other corners of the same triangle: from the
// corner between two that lie close together, as a point next to a vertex does, its errors are
// small. Its sign, or Uncertain.
int NearOrientation(CurvePoint o, CurvePoint a, CurvePoint b);

// The sign of (a - o) x (b - o) as if computed without rounding, where one of the three
// computations decides it, as they nearly always do; else Uncertain: the points lie on a line,
// or within rounding errors of one.
inline int QuickOrientation(CurvePoint o, CurvePoint a, CurvePoint b)
{
    const int sign = ComputedOrientation(o, a, b);
    return sign != Uncertain ? sign : NearOrientation(o, a, b);
}

// The sign exactly: QuickOrientation's, else the exact value's, counted in exact.
inline int Orientation(CurvePoint o, CurvePoint a, CurvePoint b, std::size_t &exact)
{
    const int sign = QuickOrientation(o, a, b);
    if (sign != Uncertain)
        return sign;
    ++exact;
    return ExactOrientation(o, a, b);
}

inline int Orientation(CurvePoint o, CurvePoint a, CurvePoint b)
{
    std::size_t exact = 0;
    return Orientation(o, a, b, exact);
}

} // namespace curlicue
