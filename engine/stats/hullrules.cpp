// The hull's rules (listed in convexhull.h) checked after every point, in builds without
// NDEBUG: what a point can change at once, and the whole ring while it is small and
// once in 16 times as many points as the ring has vertices, so that the checks cost a
// constant time a point on average. A rule broken stops the program with its number.
#ifndef NDEBUG

#include "engine/exactmath/exactmath.h"
#include "engine/stats/convexhull.h"

#include "engine/stats/hullorder.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace curlicue {

namespace {

void require(bool holds, const char *rule)
{
    if (!holds) {
        std::fprintf(stderr, "convex hull: rule %s broken\n", rule);
        std::abort();
    }
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)
           || (std::isnan(a) && std::isnan(b));
}

double edgeLength(CurvePoint a, CurvePoint b)
{
    return exactmath::Hypot(b.x - a.x, b.y - a.y);
}

constexpr std::size_t SmallRing = 16; // checked whole after every point
constexpr std::size_t Spacing = 16;   // else once in this many times as many points as vertices

} // namespace

void StreamingConvexHull::checkRules(std::size_t points)
{
    const std::size_t n = ring_.size();
    if (n == 0)
        return;
    require(lowest_.index < n && hullorder::same(at(lowest_.index), lowest_.point), "3 (lowest)");
    require(frontLengths_.size() < n, "4 (lengths at hand)");
    require(sum_.edges <= summable() && sum_.checkpoints.size() == sum_.edges / SumCheckpoint,
            "5 (running sum)");
    if (n >= 2) {
        require(hullorder::same(gap_.back, at(n - 1)) && hullorder::same(gap_.beforeBack, at(n - 2))
                    && hullorder::same(gap_.front, at(0))
                    && hullorder::same(gap_.afterFront, at(1)),
                "2 (the gap's ends)");
    }
    // Points join at the gap: the turns there.
    if (n >= 3) {
        require(Orientation(gap_.beforeBack, gap_.back, gap_.front) > 0
                    && Orientation(gap_.back, gap_.front, gap_.afterFront) > 0,
                "1 (ring convex at the gap)");
    }
    if (n >= 4) {
        require(Orientation(at(n - 3), gap_.beforeBack, gap_.back) > 0
                    && Orientation(gap_.front, gap_.afterFront, at(2)) > 0,
                "1 (ring convex next to the gap)");
    }
    const Disc &disc = inside_.disc;
    require(disc.fromCentre2(gap_.back) <= disc.reach2
                && disc.fromCentre2(gap_.front) <= disc.reach2,
            "6 (reach)");
    pointsSinceWholeCheck_ += points;
    if (n <= SmallRing || pointsSinceWholeCheck_ >= Spacing * n) {
        pointsSinceWholeCheck_ = 0;
        checkWholeRing();
    }
}

void StreamingConvexHull::checkWholeRing() const
{
    const std::size_t n = ring_.size();
    // Points beyond the range of doubles have no sides or lengths to check.
    for (std::size_t i = 0; i < n; ++i)
        if (!std::isfinite(at(i).x) || !std::isfinite(at(i).y))
            return;
    const auto next = [n](std::size_t i) { return i + 1 == n ? 0 : i + 1; };
    for (std::size_t i = 0; i < n; ++i) {
        if (n >= 3)
            require(Orientation(at(i), at(next(i)), at(next(next(i)))) > 0, "1 (ring convex)");
        else
            require(!hullorder::same(at(i), at(next(i))), "1 (no vertex twice)");
        require(!hullorder::before(at(i), lowest_.point), "3 (lowest)");
    }
    for (std::size_t i = 0; i < frontLengths_.size(); ++i) {
        const double kept = frontLengths_[i];
        require(std::isnan(kept) || sameBits(kept, edgeLength(at(i), at(next(i)))),
                "4 (lengths at hand)");
    }
    double sum = 0.0;
    for (std::size_t k = 0; k < sum_.edges; ++k) {
        const std::size_t i = lowest_.index + k < n ? lowest_.index + k : lowest_.index + k - n;
        sum += edgeLength(at(i), at(next(i)));
        if ((k + 1) % SumCheckpoint == 0)
            require(sameBits(sum_.checkpoints[k / SumCheckpoint], sum), "5 (running sum)");
    }
    require(sameBits(sum_.partial, sum), "5 (running sum)");
    const Disc &disc = inside_.disc;
    for (std::size_t i = 0; i < n; ++i) {
        require(disc.fromCentre2(at(i)) <= disc.reach2, "6 (reach)");
        if (disc.radius2 > 0.0) {
            // Not nearer to any edge's line than the radius, give or take the cross product's
            // rounding, which the radius was cut by far more than.
            const CurvePoint a = at(i), b = at(next(i));
            const double dx = b.x - a.x, dy = b.y - a.y;
            const double cx = disc.centre.x - a.x, cy = disc.centre.y - a.y;
            const double left = dx * cy, right = dy * cx;
            const double far =
                left - right + 2.0 * CrossErrorBound * (std::abs(left) + std::abs(right));
            require(far > 0.0 && far * far / (dx * dx + dy * dy) >= disc.radius2,
                    "6 (disc inside)");
        }
    }
    if (inside_.lastTriangle.set) {
        for (const CurvePoint corner : inside_.lastTriangle.corner)
            require(containsExactly(corner), "7 (kept triangle inside)");
    }
}

// Inside the ring's hull or on its boundary, every side decided exactly.
bool StreamingConvexHull::containsExactly(CurvePoint p) const
{
    const std::size_t n = ring_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Orientation(at(i), at(i + 1 == n ? 0 : i + 1), p) < 0)
            return false;
    return true;
}

} // namespace curlicue

#endif
