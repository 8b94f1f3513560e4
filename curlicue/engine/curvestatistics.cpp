#include "curvestatistics.h"

namespace curlicue {

void CurveStatistics::mergePoints(CurveStatistics &other)
{
    if (!other.box_.empty) {
        box_.add(other.box_.minX, other.box_.minY);
        box_.add(other.box_.maxX, other.box_.maxY);
    }
    hull_.addHull(other.hull_);
}

CurveMeasures CurveStatistics::result()
{
    CurveMeasures measures;
    measures.segments = segments_;
    measures.length = length_;
    measures.box = box_;
    measures.hullPerimeter = hull_.perimeter();
    if (segments_ > 0) {
        const double twiceLength = 2 * length_;
        // A straight line's hull is the line there and back, h = 2L; rounding may put h an
        // ulp above that.
        measures.temperature =
            measures.hullPerimeter >= twiceLength
                ? 0.0
                : 1.0 / std::log(twiceLength / (twiceLength - measures.hullPerimeter));
    }
    return measures;
}

} // namespace curlicue
