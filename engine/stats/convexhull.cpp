// Where each point goes: dropped inside the hull, joined at the gap or at an edge of a small
// ring or near the gap, or left for the buffer (hullmerge.cpp); the perimeter's sum is in
// hullperimeter.cpp.
#include "engine/stats/convexhull.h"

#include "engine/stats/hullorder.h"
#include "engine/stats/joiningrun.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace curlicue {

using hullorder::before;
using hullorder::same;

namespace {

// A ring of up to this many vertices takes a point outside at the edge it lies beyond, the gap
// moved there, as does any ring if that edge is at most NearGap vertices from the gap: cheaper
// than the buffer's sort and merge.
constexpr std::size_t SmallRing = 64;
constexpr std::size_t NearGap = 16;
constexpr int StreamedRun = 64; // runs joining at the gap written straight to memory

// Stores a vertex, straight to memory if stream, where the processor can.
void store(CurvePoint *at, CurvePoint p, bool stream)
{
#if defined(__SSE2__)
    static_assert(sizeof(CurvePoint) == 16 && __STDCPP_DEFAULT_NEW_ALIGNMENT__ >= 16,
                  "vertices in whole, aligned 16-byte slots");
    if (stream) {
        _mm_stream_pd(&at->x, _mm_set_pd(p.y, p.x));
        return;
    }
#endif
    *at = p;
}

// Writes count elements before a ring's front, each before the one written last:
// write(slot, j) for j from 0.
template <typename Ring, typename Write>
void writeBeforeFront(Ring &ring, int count, Write write)
{
    for (int j = 0; j < count;) {
        std::size_t room;
        auto *const end = ring.roomAtFront(room);
        const int stretch = int(std::min(room, std::size_t(count - j)));
        for (int k = 1; k <= stretch; ++k, ++j)
            write(end - k, j);
        ring.growFront(std::size_t(stretch));
    }
}

// Orders the stores made straight to memory before any that follow, as a thread handing the
// hull over to another relies on.
void storesDone()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// Where the lowest of the leftmost points comes in a run of count > 0, the points taken one
// by one against lowest, which follows them; -1 if none comes lower. No point of the run lies
// left of least, the left edge of its box: mostly the whole run lies right of lowest.
int lowestOfRun(const double *x, const double *y, int count, CurvePoint &lowest, double least)
{
    if (least > lowest.x)
        return -1;
    int at = -1;
    for (int j = 0; j < count; ++j) {
        if (before({x[j], y[j]}, lowest)) {
            lowest = {x[j], y[j]};
            at = j;
        }
    }
    return at;
}

} // namespace

// The copies of the vertices at the ring's ends, after a change there.
void StreamingConvexHull::findEnds()
{
    const std::size_t n = ring_.size();
    gap_.back = at(n - 1);
    gap_.beforeBack = at(n - 2);
    gap_.front = at(0);
    gap_.afterFront = at(1);
}

// A point beyond the gap's edge, or beyond the edge before or after it, the gap moved there
// first, joins the ring. Returns whether p joined.
bool StreamingConvexHull::joinAtGap(CurvePoint p, double fromPrevious)
{
    gap_.joinedLast = false;
    if (!shortcuts_.gapJoins)
        return false;
    if (side(gap_.back, gap_.front, p) >= 0) {
        if (side(gap_.beforeBack, gap_.back, p) < 0)
            moveGapBack(); // beyond the edge before the gap
        else if (side(gap_.front, gap_.afterFront, p) < 0)
            moveGapOn(); // beyond the edge after it
        else
            return false;
        findEnds();
        limitSum();
    }
    joinSeeingGap(p, fromPrevious);
    return true;
}

// p lies beyond the gap's edge: the vertices it hides are the ring's last and first few. If the
// lowest of the leftmost vertices is among them, p is now that vertex: it is the lowest of
// the leftmost points of the hull's points and p.
void StreamingConvexHull::joinSeeingGap(CurvePoint p, double fromPrevious)
{
    bool lowestHidden = false;
    if (side(gap_.beforeBack, gap_.back, p) <= 0) {
        do {
            lowestHidden = lowestHidden || lowest_.index + 1 == ring_.size();
            ring_.pop_back();
        } while (ring_.size() > 2 && side(at(ring_.size() - 2), ring_.back(), p) <= 0);
        trimFrontLengths();
        findEnds();
        limitSum();
    }
    if (side(p, gap_.front, gap_.afterFront) <= 0) {
        do {
            lowestHidden = lowestHidden || lowest_.index == 0;
            ring_.pop_front();
            popFrontLength();
            lowest_.index = lowest_.index == 0 ? 0 : lowest_.index - 1;
        } while (ring_.size() > 2 && side(p, ring_.front(), at(1)) <= 0);
        findEnds();
    }
    if (lowestHidden || before(p, lowest_.point)) {
        lowest_.index = ring_.size(); // where p goes
        lowest_.point = p;
        sum_.restart();
    }
    // p goes next to the point before, if that is at either end, so that the gap follows the
    // curve round; an edge to that point is the curve's segment between them.
    if (same(gap_.front, previous_) && !same(gap_.back, previous_)) {
        lowest_.index = lowest_.index == ring_.size() ? 0 : lowest_.index + 1;
        ring_.push_front(p);
        frontLengths_.push_front(keptLength(fromPrevious));
        gap_.afterFront = gap_.front;
        gap_.front = p;
    } else {
        const bool summedToGap = shortcuts_.runningSum && sum_.edges == summable();
        ring_.push_back(p);
        gap_.beforeBack = gap_.back;
        gap_.back = p;
        if (summedToGap && same(gap_.beforeBack, previous_) && !std::isnan(fromPrevious))
            sum_.add(fromPrevious);
    }
    gap_.joinedLast = true;
    inside_.disc.stale = true;
    reachTo(p);
    sumAhead(2, SumCheckpoint);
}

// The gap moves back by one vertex, whose edge on to the first is no segment at hand, or on by
// one; the copies at the ends and the sum are left to the caller.
void StreamingConvexHull::moveGapBack()
{
    ring_.push_front(ring_.back());
    ring_.pop_back();
    frontLengths_.push_front(std::numeric_limits<double>::quiet_NaN());
    trimFrontLengths();
    lowest_.index = lowest_.index + 1 == ring_.size() ? 0 : lowest_.index + 1;
}

void StreamingConvexHull::moveGapOn()
{
    ring_.push_back(ring_.front());
    ring_.pop_front();
    popFrontLength();
    lowest_.index = (lowest_.index == 0 ? ring_.size() : lowest_.index) - 1;
}

// A point that insideHull found beyond an edge of a small ring, or near the gap, joins there:
// the gap moves to that edge, the vertices on the shorter way round going from one end of the
// ring to the other, as joinAtGap moves it by one. A curve that drifts along, its copies each
// a little ahead of the last, puts many of its points just beyond the edges near where it
// last grew the hull. Returns whether p joined.
bool StreamingConvexHull::joinAtEdge(CurvePoint p, std::size_t edge, double fromPrevious)
{
    const std::size_t n = ring_.size();
    if (!shortcuts_.edgeJoins || edge == NoEdge
        || (n > SmallRing && std::min(edge + 1, n - 1 - edge) > NearGap))
        return false;
    if (edge + 1 < n - 1 - edge) {
        for (std::size_t k = 0; k <= edge; ++k)
            moveGapOn();
    } else {
        for (std::size_t k = edge + 1; k < n; ++k)
            moveGapBack();
    }
    findEnds();
    limitSum();
    joinSeeingGap(p, fromPrevious);
    return true;
}

void StreamingConvexHull::addRun(const double *x, const double *y, const double *fromPrevious,
                                 int count, double least)
{
    // Points join in runs where they can. A try that fails tests its first point twice (add
    // tests it again), so after each failure in a row the next try waits twice as long, up to
    // 64 points: a curve that joins the hull only now and then, as curves of rational S do,
    // would otherwise pay for a try after every join. A try that joins fewer than four points
    // counts as failing too: where points join a few at a time, add takes them for less.
    constexpr int ShortRun = 4;
    int wait = 0, backOff = 1;
    for (int i = 0; i < count;) {
        if (wait > 0) {
            --wait;
        } else if (gap_.joinedLast) {
            const int joined = extendAtGap(x + i, y + i, fromPrevious + i, count - i, least);
            i += joined;
            if (i == count)
                break;
            if (joined >= ShortRun) {
                backOff = 1;
            } else {
                wait = backOff;
                backOff = std::min(2 * backOff, 64);
            }
        }
        add({x[i], y[i]}, fromPrevious[i]);
        ++i;
    }
}

int StreamingConvexHull::extendAtGap(const double *x, const double *y, const double *fromPrevious,
                                     int count, double least)
{
    if (!shortcuts_.gapRuns || !gap_.joinedLast || ring_.size() < 3)
        return 0;
    int joined = 0;
    if (same(gap_.back, previous_))
        joined = extendAtBack(x, y, fromPrevious, count, least);
    else if (same(gap_.front, previous_))
        joined = extendAtFront(x, y, fromPrevious, count, least);
    if (joined > 0)
        checkRules(std::size_t(joined));
    return joined;
}

// The points, from the first, that join after the last vertex without hiding any, as a curve
// turning counter-clockwise round its hull adds them. Returns how many joined.
int StreamingConvexHull::extendAtBack(const double *x, const double *y, const double *fromPrevious,
                                      int count, double least)
{
    const int joined = CountJoiningRun(
        x, y, count, {gap_.beforeBack, gap_.back, gap_.front, gap_.afterFront}, false);
    if (joined == 0)
        return 0;
    grownByRun();
    const std::size_t first = ring_.size(); // where the first of them goes
    // The sum runs on along the new edges if it had reached the gap. It is kept in locals, and
    // the rare cases out of the loop, so that its chain of additions overlaps the stores.
    const bool summing = shortcuts_.runningSum && sum_.edges == summable();
    const std::size_t summedBefore = sum_.edges, checkpointsBefore = sum_.checkpoints.size();
    const double partialBefore = sum_.partial;
    double sum = sum_.partial;
    bool unmeasured = false; // an edge whose length is not at hand
    const int newLowest = lowestOfRun(x, y, joined, lowest_.point, least);
    // A long run goes straight to memory: its vertices are not read again soon, and caching
    // them would only push out what is.
    const bool stream = joined >= StreamedRun;
    for (int j = 0; j < joined;) {
        std::size_t room;
        CurvePoint *v = ring_.roomAtBack(room);
        std::size_t most = std::min(room, std::size_t(joined - j));
        if (summing)
            most = std::min(most, SumCheckpoint - sum_.edges % SumCheckpoint);
        const int stretch = int(most);
        for (int k = 0; k < stretch; ++k, ++j) {
            store(v + k, {x[j], y[j]}, stream);
            sum += fromPrevious[j];
            unmeasured |= fromPrevious[j] != fromPrevious[j]; // NaN
        }
        ring_.grow(most);
        if (summing) {
            sum_.edges += most;
            if (sum_.edges % SumCheckpoint == 0)
                sum_.checkpoints.push_back(sum);
        }
    }
    if (stream)
        storesDone();
    gap_.beforeBack = joined > 1 ? CurvePoint{x[joined - 2], y[joined - 2]} : gap_.back;
    gap_.back = {x[joined - 1], y[joined - 1]};
    previous_ = gap_.back;
    if (newLowest >= 0) {
        lowest_.index = first + std::size_t(newLowest);
        sum_.restart();
        sumAhead(2 * std::size_t(joined));
    } else if (summing && unmeasured) {
        sum_.edges = summedBefore; // measured edge by edge instead
        sum_.checkpoints.resize(checkpointsBefore);
        sum_.partial = partialBefore;
        sumAhead(2 * std::size_t(joined));
    } else if (summing) {
        sum_.partial = sum;
    } else {
        sumAhead(2 * std::size_t(joined));
    }
    return joined;
}

// The same for a curve turning clockwise, whose points join before the first vertex: in the
// mirror, the ring's ends change places.
int StreamingConvexHull::extendAtFront(const double *x, const double *y, const double *fromPrevious,
                                       int count, double least)
{
    const int joined = CountJoiningRun(
        x, y, count, {gap_.afterFront, gap_.front, gap_.back, gap_.beforeBack}, true);
    if (joined == 0)
        return 0;
    grownByRun();
    // The points end up in the ring in reverse, the last first.
    const int newLowest = lowestOfRun(x, y, joined, lowest_.point, least);
    lowest_.index =
        newLowest >= 0 ? std::size_t(joined - 1 - newLowest) : lowest_.index + std::size_t(joined);
    // Each point's edge leads on to the point before it, the next vertex: its segment.
    const bool stream = joined >= StreamedRun;
    writeBeforeFront(ring_, joined, [&](CurvePoint *slot, int j) {
        store(slot, {x[j], y[j]}, stream);
    });
    writeBeforeFront(frontLengths_, joined,
                     [&](double *slot, int j) { *slot = keptLength(fromPrevious[j]); });
    if (stream)
        storesDone();
    gap_.afterFront = joined > 1 ? CurvePoint{x[joined - 2], y[joined - 2]} : gap_.front;
    gap_.front = {x[joined - 1], y[joined - 1]};
    previous_ = gap_.front;
    // A sum from a lowest vertex at the front would only start again with the next point.
    if (newLowest >= 0)
        sum_.restart();
    else
        sumAhead(2 * std::size_t(joined));
    return joined;
}

// Inside the hull or on its boundary, where a point is no vertex: by the fan of triangles from
// the lowest of the leftmost vertices, which stays put while the gap moves. The point lies in
// the wedge between the rays to the fan's vertices i and i + 1, found by binary search, and not
// right of the edge between them. Exact sides make points on a ray or an edge safe to decide.
bool StreamingConvexHull::insideHull(CurvePoint p, std::size_t &beyond)
{
    beyond = NoEdge;
    if (shortcuts_.reach && ring_.size() > SmallRing
        && inside_.disc.fromCentre2(p) > inside_.disc.reach2)
        return false;
    const bool placesKept = shortcuts_.placeTriangles || shortcuts_.wedgeHints;
    Place *const place = placesKept && inside_.placeScale > 0.0 ? &placeAt(p) : nullptr;
    if (place && shortcuts_.placeTriangles && place->triangle.holds(p))
        return true;
    ++work_.slowPoints;
    if (inside_.disc.stale && ++inside_.disc.searchesSince > std::max(MinimumMerge, ring_.size()))
        findDisc();
    const std::size_t n = ring_.size();
    const auto index = [this, n](std::size_t i) {
        const std::size_t at = lowest_.index + i;
        return at < n ? at : at - n;
    };
    const auto fan = [this, index](std::size_t i) { return at(index(i)); };
    const CurvePoint o = fan(0);
    if (side(o, fan(1), p) < 0) {
        beyond = index(0);
        return false;
    }
    if (side(o, fan(n - 1), p) > 0) {
        beyond = index(n - 1);
        return false;
    }
    std::size_t low = 1, high = n - 1; // p is not right of the ray to v[low], not left of v[high]'s
    const std::size_t hint = place && shortcuts_.wedgeHints ? place->wedge : 0;
    if (hint > low && hint < high) {
        // Out from the wedge found for a point at the same place before, in steps that
        // double: a curve that comes back there mostly lies in the same wedge or close by.
        if (side(o, fan(hint), p) >= 0) {
            low = hint;
            for (std::size_t step = 1; step < high - low; step *= 2) {
                if (side(o, fan(low + step), p) < 0) {
                    high = low + step;
                    break;
                }
                low += step;
            }
        } else {
            high = hint;
            for (std::size_t step = 1; step < high - low; step *= 2) {
                if (side(o, fan(high - step), p) >= 0) {
                    low = high - step;
                    break;
                }
                high -= step;
            }
        }
    }
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        if (side(o, fan(middle), p) >= 0)
            low = middle;
        else
            high = middle;
    }
    if (place)
        place->wedge = low;
    const CurvePoint a = fan(low), b = fan(low + 1);
    if (side(a, b, p) < 0) {
        beyond = index(low);
        return false;
    }
    // The triangle kept for the next points spans a few wedges either side if p is inside
    // it too: any triangle of hull vertices lies inside the hull, and a wider one holds
    // more of a curve's next points.
    constexpr std::size_t Spread = 8;
    const CurvePoint wideA = fan(low > Spread ? low - Spread : 1);
    const CurvePoint wideB = fan(low + 1 + Spread < n ? low + 1 + Spread : n - 1);
    const bool wide = side(wideA, wideB, p) > 0;
    inside_.lastTriangle = {{o, wide ? wideA : a, wide ? wideB : b}, true};
    if (place)
        place->triangle = inside_.lastTriangle;
    return true;
}

// The disc about the hull's centroid that touches its nearest edge, made a little smaller so
// that it lies inside the exact hull. The distance to an edge (a, b) is the cross product
// (b - a) x (c - a) over |b - a|; the product is taken less twice the bound on its rounding
// errors, and whatever error the rest has, a few units in the last place, is far less than
// the 2^-40 the radius is cut by. Numbers close to underflow, whose errors are no longer
// relative, give no disc.
void StreamingConvexHull::findDisc()
{
    inside_.disc.stale = false;
    inside_.disc.searchesSince = 0;
    inside_.disc.radius2 = 0.0;
    inside_.disc.reach2 = std::numeric_limits<double>::infinity();
    const std::size_t n = ring_.size();
    if (n < 3)
        return;
    // The centroid of the polygon's area, from its first vertex.
    const CurvePoint o = at(0);
    double area = 0.0, sumX = 0.0, sumY = 0.0;
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const CurvePoint a = at(i), b = at(i + 1);
        const double ax = a.x - o.x, ay = a.y - o.y, bx = b.x - o.x, by = b.y - o.y;
        const double twice = ax * by - ay * bx;
        area += twice;
        sumX += (ax + bx) * twice;
        sumY += (ay + by) * twice;
    }
    const CurvePoint c{o.x + sumX / (3.0 * area), o.y + sumY / (3.0 * area)};
    constexpr double Tiny = 0x1p-900;
    double radius2 = std::numeric_limits<double>::infinity(), reach2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const CurvePoint a = at(i), b = at(i + 1 == n ? 0 : i + 1);
        const double dx = b.x - a.x, dy = b.y - a.y, cx = c.x - a.x, cy = c.y - a.y;
        const double left = dx * cy, right = dy * cx;
        const double margin = 2.0 * CrossErrorBound * (std::abs(left) + std::abs(right));
        const double near = left - right - margin, length2 = dx * dx + dy * dy;
        if (!(near > 0.0 && near * near > Tiny && length2 > Tiny)) // also not numbers
            return;
        radius2 = std::min(radius2, near * near / length2);
        reach2 = std::max(reach2, cx * cx + cy * cy);
    }
    if (!(radius2 > Tiny && reach2 < std::numeric_limits<double>::infinity()))
        return;
    inside_.disc.centre = c;
    inside_.placeScale = 32.0 / std::sqrt(reach2);
    inside_.disc.radius2 = radius2 * (1.0 - 0x1p-40);
    inside_.disc.reach2 = reach2 * (1.0 + 0x1p-40);
}

} // namespace curlicue
