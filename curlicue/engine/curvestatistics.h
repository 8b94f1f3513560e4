// Measures of a curve, gathered segment by segment without keeping the curve.
#pragma once

#include "boundingbox.h"
#include "convexhull.h"
#include "generator.h"

#include <cstdint>
#include <optional>

namespace curlicue {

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
    void add(CurvePoint start, CurvePoint end)
    {
        if (segments_ == 0)
            addPoint(start);
        addPoint(end);
        ++segments_;
        length_ += std::hypot(end.x - start.x, end.y - start.y);
    }

    CurveMeasures result();

private:
    void addPoint(CurvePoint p)
    {
        box_.add(p.x, p.y);
        hull_.add(p);
    }

    std::int64_t segments_ = 0;
    double length_ = 0.0;
    BoundingBox<double> box_;
    StreamingConvexHull hull_;
};

} // namespace curlicue
