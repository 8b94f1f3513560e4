// The convex hull of a stream of points, in memory that depends on the hull, not on the number
// of points.
#pragma once

#include "generator.h"

#include <array>
#include <vector>

namespace curlicue {

class StreamingConvexHull {
public:
    void add(CurvePoint p)
    {
        if (!insideFilter(p))
            addCandidate(p);
    }

    // The hull's vertices, counter-clockwise, without collinear ones.
    const std::vector<CurvePoint> &vertices();

    // The hull's perimeter: twice the distance of the ends for collinear points.
    double perimeter();

private:
    bool insideFilter(CurvePoint p) const;
    void addCandidate(CurvePoint p);
    void merge();
    void rebuildFilter();

    std::vector<CurvePoint> hull_;
    std::vector<CurvePoint> candidates_;
    // Extreme points of the hull in eight directions: a polygon inside the hull, so points
    // strictly inside it cannot be hull vertices. Most points of a curve land there.
    std::array<CurvePoint, 8> filter_{};
    int filterSize_ = 0;
};

} // namespace curlicue
