// Measures of a curve, gathered segment by segment without keeping the curve.
#pragma once

#include "engine/basics/boundingbox.h"
#include "engine/basics/curvepoint.h"
#include "engine/basics/outofmemory.h"
#include "engine/exactmath/exactmath.h"
#include "engine/stats/convexhull.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <new>
#include <optional>

namespace curlicue {

// The memory ran out while the convex hull grew: the curve has more points on its hull than
// this process can keep.
class HullTooLarge : public OutOfMemory {
public:
    explicit HullTooLarge(std::size_t kept)
        : OutOfMemory("the curve's convex hull, at %llu vertices",
                      static_cast<unsigned long long>(kept))
    {
    }
};

struct CurveMeasures {
    std::int64_t segments = 0;
    double length = 0.0;        // model units
    BoundingBox<double> box;    // model units
    double hullPerimeter = 0.0; // model units
    // Mendès France's temperature 1 / ln(2L / (2L - h)) of a curve of length L whose convex
    // hull has perimeter h: 0 for a straight line, large for a tightly wound one. None without
    // a segment.
    std::optional<double> temperature;
};

class CurveStatistics {
public:
    CurveStatistics() = default;
    explicit CurveStatistics(HullShortcuts shortcuts) : hull_(shortcuts) {}

    void add(CurvePoint start, CurvePoint end)
    {
        if (segments_ == 0)
            addPoint(start);
        const double length = SegmentLength(start, end);
        addPoint(end, length);
        addSegment(length);
    }

    CurveMeasures result();

    // The same measures taken in pieces, for producers that spread the work: the segments'
    // lengths in curve order, and the points in curve order, each with the length of the
    // segment that leads to it, if known, else NaN. The box and the hull of a set of points do
    // not depend on the order the points came in; the hull is merely fastest in curve order.
    static double SegmentLength(CurvePoint start, CurvePoint end)
    {
        return exactmath::Hypot(end.x - start.x, end.y - start.y);
    }
    // Forms a run of points from its steps as the generator does, x[i] = dx[i] + x[i - 1] from
    // start (y alike), and adds the segments from start to (x[0], y[0]) and on from point to
    // point, their lengths as SegmentLength gives them bit for bit; they are left in lengths.
    // The lengths come four at a time where the processor has AVX2, else two, their
    // arithmetic alongside the sums' chain of additions.
    void addSteps(CurvePoint start, const double *dx, const double *dy, int count, double *x,
                  double *y, double *lengths);
    // The same two lengths at a time, as on processors without AVX2; here on its own for tests
    // on any processor.
    void addStepsTwoAtATime(CurvePoint start, const double *dx, const double *dy, int count,
                            double *x, double *y, double *lengths);
    void addSegment(double length)
    {
        ++segments_;
        length_ += length;
    }
    void addPoint(CurvePoint p, double fromPrevious = std::numeric_limits<double>::quiet_NaN())
    {
        box_.add(p.x, p.y);
        try {
            hull_.add(p, fromPrevious);
        } catch (const std::bad_alloc &) {
            throw HullTooLarge(hull_.keptPoints());
        }
    }
    // A run of points at once, the first following start: its box is found first, and when it
    // lies inside the hull, as it mostly does on a long curve, none of its points needs testing
    // on its own.
    void addPoints(CurvePoint start, const double *x, const double *y, const double *fromPrevious,
                   int count);
    void mergePoints(CurveStatistics &other);
    // Each of these throws HullTooLarge when the hull's memory runs out.

    // The points' box so far, and their hull: the renderer reads the box, a producer that
    // shares the points out watches the hull's slow work and readies its memory.
    const BoundingBox<double> &box() const { return box_; }
    StreamingConvexHull &hull() { return hull_; }

private:
    void addPointsInBlocks(CurvePoint start, const double *x, const double *y,
                           const double *fromPrevious, int count);

    std::int64_t segments_ = 0;
    double length_ = 0.0;
    BoundingBox<double> box_;
    StreamingConvexHull hull_;
};

} // namespace curlicue
