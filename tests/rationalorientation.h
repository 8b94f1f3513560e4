// Which side of a line a point lies on, exactly: the tests' reference, independent of the
// engine's own. Rational arithmetic decides wherever the computed cross product is not far
// from zero (a generous margin of 10^-15 of its products, well over their rounding errors).
#pragma once

#include "engine/generator.h"

#include <gmpxx.h>

#include <cmath>

inline int rationalOrientation(curlicue::CurvePoint o, curlicue::CurvePoint a,
                               curlicue::CurvePoint b)
{
    const double left = (a.x - o.x) * (b.y - o.y), right = (a.y - o.y) * (b.x - o.x);
    if (std::abs(left - right) > 1e-15 * (std::abs(left) + std::abs(right)) && std::isfinite(left)
        && std::isfinite(right))
        return left > right ? 1 : -1;
    const mpq_class ox(o.x), oy(o.y), ax(a.x), ay(a.y), bx(b.x), by(b.y);
    const mpq_class cross = (ax - ox) * (by - oy) - (ay - oy) * (bx - ox);
    return sgn(cross);
}
