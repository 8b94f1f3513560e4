// The convex hull of a stream of points, in memory that depends on the hull, not on the number
// of points.
//
// Points strictly inside a small polygon of known hull vertices are dropped at once, and so
// are those strictly inside the hull as it stood at the last merge (a binary search); the rest
// wait in a buffer that is merged into the hull when it is as large as the hull (and at least
// a few thousand points). Each merge costs time linear in its size plus sorting the buffer, so
// a point costs O(log N) amortised even when every point is a hull vertex, as on a curve of
// nearly integral S. The hull and the buffer take at most 32 bytes per hull vertex between
// merges, twice that during one.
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

    // The hull's vertices, counter-clockwise from the lowest of the leftmost points, without
    // collinear ones.
    const std::vector<CurvePoint> &vertices();

    // The hull's perimeter: twice the distance of the ends for collinear points.
    double perimeter();

private:
    bool insideFilter(CurvePoint p) const
    {
        // Strictly left of every edge (a, a + d): d.x * (p.y - a.y) - d.y * (p.x - a.x) > 0.
        // All eight are tested without branches; a missing edge is a point, never passed.
        bool inside = true;
        for (const Edge &e : edges_)
            inside &= e.dx * (p.y - e.a.y) - e.dy * (p.x - e.a.x) > 0;
        return inside;
    }
    void addCandidate(CurvePoint p);
    bool insideHull(CurvePoint p) const;
    void merge();
    void rebuildFilter();

    std::vector<CurvePoint> hull_;
    std::vector<CurvePoint> candidates_;
    // Edges between the hull's extreme points in eight directions: a polygon inside the hull,
    // so points strictly inside it cannot be hull vertices. Most points of a curve land there.
    struct Edge {
        CurvePoint a;
        double dx, dy;
    };
    std::array<Edge, 8> edges_{};
};

} // namespace curlicue
