// A point of the model plane: one unit per step, y up.
#pragma once

namespace curlicue {

struct CurvePoint {
    double x;
    double y;
};

} // namespace curlicue
