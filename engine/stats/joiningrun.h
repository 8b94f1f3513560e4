// How far a run of a curve's points goes on growing a convex hull at its gap, point after
// point, as a curve wound round its hull does.
#pragma once

#include "engine/basics/curvepoint.h"

namespace curlicue {

// The hull's vertices about its gap, counter-clockwise: beforeLast, last, the gap, first,
// afterFirst.
struct GapCorner {
    CurvePoint beforeLast, last, first, afterFirst;
};

// How many of the points (x[j], y[j]), from the first, join the hull one after another after
// its last vertex, each the new last vertex without hiding any: the most k for which the
// hull's vertices followed by the first k points lie in strictly convex position,
// counter-clockwise, decided exactly. The hull has at least three vertices in strictly convex
// position. Mirrored, every point and vertex is taken with y negated: a curve turning clockwise
// that grows the hull before its first vertex is one turning counter-clockwise in the mirror.
int CountJoiningRun(const double *x, const double *y, int count, const GapCorner &corner,
                    bool mirrored);

} // namespace curlicue
