#include "engine/exactmath/doubledouble.h"
#include "engine/exactmath/exactmath.h"
#include "engine/exactmath/slowpath.h"

#include <algorithm>
#include <cmath>

// hypot, correctly rounded.
//
// Fast path: |x| >= |y| > 0 scaled by a power of two (exactly) into [2^-474, 2^424], so that no
// square overflows and x^2 is far above the subnormals. x^2 and y^2 are exact double-doubles (a
// y^2 that underflows is off by at most 2^-1074, below 2^-126 of x^2); their sum is within
// 2^-104 of itself. Its square root: s = sqrt(hi), correctly rounded, then one Newton step,
// s + (hi - s^2 + lo) / (2s), with s^2 exact: within 2^-100 of the root. The rounding test
// takes the result within 2^-98 of itself; MPFR the rest, and any result that is subnormal or
// next to overflow once scaled back, where a second rounding could differ.

namespace exactmath {

double Hypot(double x, double y)
{
    double ax = std::fabs(x), ay = std::fabs(y);
    if (std::isinf(ax) || std::isinf(ay))
        return HUGE_VAL;
    if (std::isnan(ax) || std::isnan(ay))
        return ax + ay;
    if (ax < ay)
        std::swap(ax, ay);
    if (ay == 0)
        return ax;
    double scale = 1, unscale = 1;
    if (ax > 0x1p300) {
        scale = 0x1p-600;
        unscale = 0x1p600;
    } else if (ax < 0x1p-300) {
        scale = 0x1p600;
        unscale = 0x1p-600;
    }
    ax *= scale;
    ay *= scale;
    const DoubleDouble xx = TwoProduct(ax, ax), yy = TwoProduct(ay, ay);
    const DoubleDouble sum = TwoSum(xx.hi, yy.hi);
    const DoubleDouble square = FastTwoSum(sum.hi, sum.lo + (xx.lo + yy.lo));
    const double s = std::sqrt(square.hi);
    const DoubleDouble ss = TwoProduct(s, s);
    const double correction = (((square.hi - ss.hi) - ss.lo) + square.lo) / (2 * s);
    const DoubleDouble root = FastTwoSum(s, correction);
    const double result = root.hi * unscale;
    if (RoundsTo(root.hi, root.lo, 0x1p-98 * root.hi) && result >= 0x1p-1021 && result < 0x1p1023)
        return result;
    return slow::Hypot(x, y);
}

} // namespace exactmath
