#include "engine/stats/joiningrun.h"

#include "engine/stats/orientation.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace curlicue {

namespace {

// Why one test a point is enough. The hull's vertices followed by the points c_0 ... c_(k-1)
// lie in strictly convex position exactly when the closed polygon through them turns strictly
// left at every vertex and winds round once. Its turns at the hull's vertices are the hull's
// own, save those at last and first; the turns at last and at each c_j before the final one
// are tested as the run is read, point by point; the two that close the polygon, at c_(k-1)
// and at first, only for a k that might be the answer. How often the polygon winds round shows
// in its edges' directions: a left turn rotates by less than half a turn, so the polygon winds
// once for every turn from a direction pointing down (dy < 0) to one that does not (dy >= 0),
// and the sign of a difference is exact. As points in strictly convex position stay so when
// some are left out, the k that pass are those up to the answer, found by bisection.

// Whether a turn from a direction with y component dy to one with next passes the positive x
// axis.
bool crossesAxis(double dy, double next)
{
    return dy < 0.0 && next >= 0.0;
}

template <bool Mirrored>
class Run {
public:
    Run(const double *x, const double *y, const GapCorner &corner)
        : x_(x), y_(y), beforeLast_(mirror(corner.beforeLast)), last_(mirror(corner.last)),
          first_(mirror(corner.first)), afterFirst_(mirror(corner.afterFirst))
    {
        const double gap = first_.y - last_.y;
        crossingsBefore_ = int(crossesAxis(last_.y - beforeLast_.y, gap))
                           + int(crossesAxis(gap, afterFirst_.y - first_.y));
    }

    int join(int count);

private:
    static CurvePoint mirror(CurvePoint p) { return {p.x, Mirrored ? -p.y : p.y}; }
    // Point j of the run, from -2: the two vertices before the gap come first.
    CurvePoint point(int j) const
    {
        if (j >= 0)
            return {x_[j], Mirrored ? -y_[j] : y_[j]};
        return j == -1 ? last_ : beforeLast_;
    }
    bool turn(int j);
    int scan(int from, int to);
    bool closes(int k) const;

    const double *x_, *y_;
    CurvePoint beforeLast_, last_, first_, afterFirst_;
    int crossingsBefore_ = 0; // by the turns at last and first, before the run
    int crossing_ = -1;       // the turn of the run's own that crosses the axis, if one has
};

// The turn at point j - 1 towards point j: false if it is no strict left turn, or if it is the
// second of the run's turns to cross the axis, after which the polygon winds round twice.
template <bool Mirrored>
bool Run<Mirrored>::turn(int j)
{
    const CurvePoint o = point(j - 2), a = point(j - 1), b = point(j);
    if (Orientation(o, a, b) <= 0)
        return false;
    if (crossesAxis(a.y - o.y, b.y - a.y)) {
        if (crossing_ >= 0)
            return false;
        crossing_ = j;
    }
    return true;
}

// The turns towards points from up to to: the first point whose turn fails, or to.
template <bool Mirrored>
int Run<Mirrored>::scan(int from, int to)
{
    int j = from;
    for (; j < std::min(to, 2); ++j)
        if (!turn(j))
            return j;
#if defined(__SSE2__)
    // Two turns at a time, where the processor can. A turn certainly left in floating point,
    // by the error bound Orientation uses first, and crossing nothing, needs no more; any
    // other is taken again on its own.
    const __m128d sign = _mm_set1_pd(-0.0);
    const __m128d zero = _mm_setzero_pd();
    const auto ys = [this, sign](int at) {
        const __m128d y = _mm_loadu_pd(y_ + at);
        return Mirrored ? _mm_xor_pd(y, sign) : y;
    };
    for (; j + 2 <= to; j += 2) {
        const __m128d ox = _mm_loadu_pd(x_ + j - 2), oy = ys(j - 2);
        const __m128d ax = _mm_loadu_pd(x_ + j - 1), ay = ys(j - 1);
        const __m128d bx = _mm_loadu_pd(x_ + j), by = ys(j);
        const __m128d ayo = _mm_sub_pd(ay, oy);
        const __m128d left = _mm_mul_pd(_mm_sub_pd(ax, ox), _mm_sub_pd(by, oy));
        const __m128d right = _mm_mul_pd(ayo, _mm_sub_pd(bx, ox));
        const __m128d bound =
            _mm_mul_pd(_mm_set1_pd(CrossErrorBound),
                       _mm_add_pd(_mm_andnot_pd(sign, left), _mm_andnot_pd(sign, right)));
        const __m128d certain = _mm_cmpgt_pd(_mm_sub_pd(left, right), bound);
        const __m128d crosses =
            _mm_and_pd(_mm_cmplt_pd(ayo, zero), _mm_cmpge_pd(_mm_sub_pd(by, ay), zero));
        if (_mm_movemask_pd(certain) == 3 && _mm_movemask_pd(crosses) == 0)
            continue;
        if (!turn(j))
            return j;
        if (!turn(j + 1))
            return j + 1;
    }
#endif
    for (; j < to; ++j)
        if (!turn(j))
            return j;
    return to;
}

// Whether the polygon closes convexly after k >= 1 points, whose turns before are left.
template <bool Mirrored>
bool Run<Mirrored>::closes(int k) const
{
    const CurvePoint before = point(k - 2), end = point(k - 1);
    if (Orientation(before, end, first_) <= 0 || Orientation(end, first_, afterFirst_) <= 0)
        return false;
    const double back = first_.y - end.y;
    const int crossings = int(crossing_ >= 0 && crossing_ < k)
                          + int(crossesAxis(end.y - before.y, back))
                          + int(crossesAxis(back, afterFirst_.y - first_.y));
    return crossings == crossingsBefore_;
}

template <bool Mirrored>
int Run<Mirrored>::join(int count)
{
    // Read in growing blocks, so that a run that ends soon costs little more than its end.
    int joined = 0;
    for (int block = 1; joined < count; block = std::min(2 * block, 256)) {
        const int to = std::min(count, joined + block);
        const int reached = scan(joined, to);
        if (reached > joined && closes(reached)) {
            joined = reached;
            if (reached < to)
                break;
            continue;
        }
        int low = joined, high = reached; // low points close the polygon, high do not
        while (high - low > 1) {
            const int middle = low + (high - low) / 2;
            (closes(middle) ? low : high) = middle;
        }
        return low;
    }
    return joined;
}

} // namespace

int CountJoiningRun(const double *x, const double *y, int count, const GapCorner &corner,
                    bool mirrored)
{
    return mirrored ? Run<true>(x, y, corner).join(count) : Run<false>(x, y, corner).join(count);
}

} // namespace curlicue
