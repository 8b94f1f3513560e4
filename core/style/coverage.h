// Antialiased coverage of one segment, pixel by pixel. Pixel (x, y) is the unit square centred on
// the point (x, y), as in the aliased drawing, whose pixels are the rounded points.
//
// Strokes: a line of width w covers the points nearer than w / 2 to the segment (round ends, so
// that a polyline's segments join round). A pixel at distance d from the segment is covered by
// min(w, 1, w / 2 + 0.5 - d): the overlap of the line's cross-section with the pixel's, measured
// across the line. The union of strokes is the greatest coverage, since its distance is the
// least.
//
// Spreads: the segment as a band of width w with flat ends, its area shared out among the pixels
// it crosses, column by column along its major axis as in Wu's lines: a column gets the band's
// length inside it times its thickness across it, split among the column's pixels by overlap.
// The shares add up to the segment's length times w, so that summed over a curve they count how
// much line passes through each pixel.
//
// Only the pixels of a window are visited, however far the segment runs beyond it, and every
// share is computed from the segment's own ends, so that a picture drawn in bands (windows of a
// few rows) gets exactly the values of one drawn whole.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace style {

struct PixelPoint {
    double x, y;
};

// The pixels left <= x < right, top <= y < bottom.
struct PixelWindow {
    std::int32_t left, top, right, bottom;
};

namespace coverage {

// Coordinates beyond this many pixels are no picture's: a segment reaching so far is not drawn
// (its squared length would overflow).
inline constexpr double FarAway = 1e100;

inline bool drawable(PixelPoint a, PixelPoint b)
{
    return std::fabs(a.x) < FarAway && std::fabs(a.y) < FarAway && std::fabs(b.x) < FarAway
           && std::fabs(b.y) < FarAway; // false for NaN too
}

// floor(value) and ceil(value) kept within low ... high (NaN gives low).
inline std::int32_t floorWithin(double value, std::int32_t low, std::int32_t high)
{
    if (!(value > low))
        return low;
    if (value >= high)
        return high;
    const auto whole = std::int32_t(value); // towards zero, and value > low >= INT32_MIN
    return whole > value ? whole - 1 : whole;
}

inline std::int32_t ceilWithin(double value, std::int32_t low, std::int32_t high)
{
    if (!(value > low))
        return low;
    if (value >= high)
        return high;
    const auto whole = std::int32_t(value);
    return whole < value ? whole + 1 : whole;
}

inline bool inside(const PixelWindow &window, std::int32_t left, std::int32_t top,
                   std::int32_t right, std::int32_t bottom)
{
    return left >= window.left && right < window.right && top >= window.top
           && bottom < window.bottom;
}

// A segment seen along its major axis u (the one it runs furthest along), v the other.
struct Axes {
    bool xMajor;
    double au, av, bu, bv;
    double slope;             // dv / du, at most 1 in size
    std::int32_t uLow, uHigh; // the window's pixels along u, inclusive
    std::int32_t vLow, vHigh; // and along v
};

inline Axes axesOf(PixelPoint a, PixelPoint b, const PixelWindow &window)
{
    Axes axes{};
    axes.xMajor = std::fabs(b.x - a.x) >= std::fabs(b.y - a.y);
    if (axes.xMajor) {
        axes.au = a.x, axes.av = a.y, axes.bu = b.x, axes.bv = b.y;
        axes.uLow = window.left, axes.uHigh = window.right - 1;
        axes.vLow = window.top, axes.vHigh = window.bottom - 1;
    } else {
        axes.au = a.y, axes.av = a.x, axes.bu = b.y, axes.bv = b.x;
        axes.uLow = window.top, axes.uHigh = window.bottom - 1;
        axes.vLow = window.left, axes.vHigh = window.right - 1;
    }
    const double du = axes.bu - axes.au;
    axes.slope = du != 0 ? (axes.bv - axes.av) / du : 0;
    return axes;
}

// The columns u in [from, to] (widened by margin) where the line's v, within spread of it,
// meets the window's rows; empty when first > last.
inline void columnsMeetingWindow(const Axes &axes, double from, double to, double spread,
                                 double margin, std::int32_t &first, std::int32_t &last)
{
    if (axes.slope != 0) {
        double u1 = axes.au + (axes.vLow - spread - axes.av) / axes.slope;
        double u2 = axes.au + (axes.vHigh + spread - axes.av) / axes.slope;
        if (u1 > u2)
            std::swap(u1, u2);
        from = std::max(from, u1 - margin);
        to = std::min(to, u2 + margin);
    } else if (axes.av + spread < axes.vLow || axes.av - spread > axes.vHigh) {
        first = 1, last = 0;
        return;
    }
    first = ceilWithin(from, axes.uLow, axes.uHigh + 1);
    last = floorWithin(to, axes.uLow - 1, axes.uHigh);
}

} // namespace coverage

// The box of a polyline's points.
struct PointsBox {
    double left, right, top, bottom;
};

inline PointsBox BoxOf(const PixelPoint *points, int count)
{
    PointsBox box{points[0].x, points[0].x, points[0].y, points[0].y};
    for (int i = 1; i < count; ++i) {
        box.left = std::min(box.left, points[i].x);
        box.right = std::max(box.right, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.bottom = std::max(box.bottom, points[i].y);
    }
    return box;
}

// Whether a polyline in the box lies so far outside the window that a line of width drawn along
// it touches none of its pixels: a curve drawn in bands or strips, or zoomed into, skips most of
// its segments a batch at a time.
inline bool MissesWindow(const PointsBox &box, double width, const PixelWindow &window)
{
    const double reach = width / 2 + 1;
    return box.right + reach < window.left || box.left - reach > window.right
           || box.bottom + reach < window.top || box.top - reach > window.bottom;
}

namespace coverage {

// Four pixels of a row at once: the compiler's vectors, four floats wide.
using Lanes = float __attribute__((vector_size(16)));

inline Lanes squareRoot(Lanes value)
{
#if defined(__SSE__)
    return __builtin_ia32_sqrtps(value);
#else
    Lanes root;
    for (int lane = 0; lane < 4; ++lane)
        root[lane] = std::sqrt(value[lane]);
    return root;
#endif
}

inline Lanes clamped(Lanes value, float low, float high)
{
    value = value < low ? Lanes{} + low : value;
    return value > high ? Lanes{} + high : value;
}

// Bit k set where lane k is above 0.
inline unsigned positiveLanes(Lanes value)
{
#if defined(__SSE__)
    return unsigned(__builtin_ia32_movmskps(Lanes(value > 0)));
#else
    unsigned lanes = 0;
    for (int lane = 0; lane < 4; ++lane)
        lanes |= unsigned(value[lane] > 0) << lane;
    return lanes;
#endif
}

} // namespace coverage

// Clips the segment to the picture widened by margin on every side, where its points' float
// offsets from pixels are precise; false when nothing of it is left. A segment within the
// widened picture is left alone, so that every band of a picture sees the same segment.
inline bool ClipToPicture(PixelPoint &a, PixelPoint &b, double margin, const PixelWindow &picture)
{
    if (!coverage::drawable(a, b))
        return false;
    const double left = picture.left - margin, right = picture.right - 1 + margin;
    const double top = picture.top - margin, bottom = picture.bottom - 1 + margin;
    const auto within = [&](PixelPoint p) {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    };
    if (within(a) && within(b))
        return true;
    // Liang and Barsky's clipping: the part of the segment inside each pair of edges.
    const double dx = b.x - a.x, dy = b.y - a.y;
    double from = 0, to = 1;
    const auto edge = [&](double towards, double room) {
        if (towards == 0)
            return room >= 0;
        const double t = room / towards;
        if (towards < 0)
            from = std::max(from, t);
        else
            to = std::min(to, t);
        return from <= to;
    };
    if (!edge(-dx, a.x - left) || !edge(dx, right - a.x) || !edge(-dy, a.y - top)
        || !edge(dy, bottom - a.y))
        return false;
    const PixelPoint start = a;
    if (from > 0)
        a = {start.x + from * dx, start.y + from * dy};
    if (to < 1)
        b = {start.x + to * dx, start.y + to * dy};
    return true;
}

// Calls paint(x, y, coverage) for each pixel of the window the stroke of width covers, coverage
// in (0, 1]: row by row, four pixels at a time, in float arithmetic on the offsets of the pixels
// from the segment's start (the segment clipped to its picture first, by ClipToPicture).
template <typename Paint>
void StrokeSegment(PixelPoint a, PixelPoint b, double width, const PixelWindow &window,
                   Paint &&paint)
{
    using coverage::Lanes;
    const double reach = width / 2 + 0.5; // pixels at least this far get nothing
    if (std::max(a.x, b.x) + reach < window.left || std::min(a.x, b.x) - reach > window.right - 1
        || std::max(a.y, b.y) + reach < window.top
        || std::min(a.y, b.y) - reach > window.bottom - 1)
        return;
    const float fReach = float(reach);
    const float peak = float(std::min(width, 1.0)); // a thin line covers at most its width
    const double dx = b.x - a.x, dy = b.y - a.y;
    const float fdx = float(dx), fdy = float(dy);
    const float lengthSquared = fdx * fdx + fdy * fdy;
    const float inverse = lengthSquared > 0 ? 1 / lengthSquared : 0;
    // The offsets of a group's pixels from its first: a group starts where the segment's row
    // does, whatever the window, so that every band of a picture gets the same values.
    const Lanes steps = {0, 1, 2, 3};
    const auto coverageOf = [&](std::int32_t x, float ry) {
        const Lanes rx = float(x - a.x) + steps;
        const Lanes t = coverage::clamped((rx * fdx + ry * fdy) * inverse, 0, 1);
        const Lanes ex = t * fdx - rx, ey = t * fdy - ry;
        const Lanes covered = fReach - coverage::squareRoot(ex * ex + ey * ey);
        return covered > peak ? Lanes{} + peak : covered;
    };
    // The pixels of a group of four up to right that are covered.
    const auto paintGroup = [&](std::int32_t x, std::int32_t y, std::int32_t right,
                                const Lanes &covered) {
        unsigned lanes = coverage::positiveLanes(covered);
        lanes &= (1u << std::min(4, right - x + 1)) - 1;
        while (lanes) {
            const int lane = __builtin_ctz(lanes);
            lanes &= lanes - 1;
            paint(x + lane, y, covered[lane]);
        }
    };
    const std::int32_t top =
        coverage::ceilWithin(std::min(a.y, b.y) - reach, window.top, window.bottom);
    const std::int32_t bottom =
        coverage::floorWithin(std::max(a.y, b.y) + reach, window.top - 1, window.bottom - 1);
    if (lengthSquared <= 1) {
        // A short segment, the common case at a curve's small scales: its box, row by row.
        const std::int32_t left =
            coverage::ceilWithin(std::min(a.x, b.x) - reach, window.left, window.right);
        const std::int32_t right =
            coverage::floorWithin(std::max(a.x, b.x) + reach, window.left - 1, window.right - 1);
        // The box's groups computed before any is painted, so that their square roots overlap.
        constexpr int MostGroups = 16;
        const std::int32_t rows = bottom - top + 1, groups = (right - left + 4) / 4;
        if (rows > 0 && groups > 0 && rows * groups <= MostGroups) {
            Lanes covered[MostGroups];
            int group = 0;
            for (std::int32_t y = top; y <= bottom; ++y)
                for (std::int32_t x = left; x <= right; x += 4)
                    covered[group++] = coverageOf(x, float(y - a.y));
            group = 0;
            for (std::int32_t y = top; y <= bottom; ++y)
                for (std::int32_t x = left; x <= right; x += 4)
                    paintGroup(x, y, right, covered[group++]);
            return;
        }
        for (std::int32_t y = top; y <= bottom; ++y)
            for (std::int32_t x = left; x <= right; x += 4)
                paintGroup(x, y, right, coverageOf(x, float(y - a.y)));
        return;
    }
    const double inverseDy = dy != 0 ? 1 / dy : 0;
    for (std::int32_t y = top; y <= bottom; ++y) {
        // The row's pixels within reach lie beside the part of the segment within reach of it.
        const double t0 = std::clamp((y - reach - a.y) * inverseDy, 0.0, 1.0);
        const double t1 = std::clamp((y + reach - a.y) * inverseDy, 0.0, 1.0);
        const double from = dy != 0 ? std::min(a.x + t0 * dx, a.x + t1 * dx) : std::min(a.x, b.x);
        const double to = dy != 0 ? std::max(a.x + t0 * dx, a.x + t1 * dx) : std::max(a.x, b.x);
        const std::int32_t left = coverage::ceilWithin(from - reach, window.left, window.right);
        const std::int32_t right =
            coverage::floorWithin(to + reach, window.left - 1, window.right - 1);
        for (std::int32_t x = left; x <= right; x += 4)
            paintGroup(x, y, right, coverageOf(x, float(y - a.y)));
    }
}

// Segments at most this long (in pixels) spread as a square of the line's width about their
// middle, holding their area: at a curve's small scales a pixel takes many segments, and the
// square, smoothing only along the curve, shares out the same line at a fraction of the cost.
inline constexpr double ShortSpread = 0.5;

// For SpreadSegment, a segment within its reach of the window.
template <typename Add>
void SpreadShortSegment(PixelPoint a, PixelPoint b, double length, double width,
                        const PixelWindow &window, Add &&add)
{
    const double half = width / 2;
    const double mx = a.x + (b.x - a.x) / 2, my = a.y + (b.y - a.y) / 2;
    const double density = length / width; // the area, length x width, over the square's
    if (width == 1) {
        // A unit square about the middle meets exactly the four pixels around it, sharing its
        // area by how near it lies to each: the shares below, in fewer steps. The middle lies
        // within reach of the window, so that the limits never move it.
        const std::int32_t x = coverage::floorWithin(mx, window.left - 3, window.right + 3);
        const std::int32_t y = coverage::floorWithin(my, window.top - 3, window.bottom + 3);
        const double right = mx - x, below = my - y;
        const double left = 1 - right, above = 1 - below;
        if (coverage::inside(window, x, y, x + 1, y + 1)) {
            // All four inside, as nearly every segment of a curve fitted to its picture.
            add(x, y, density * left * above);
            add(x + 1, y, density * right * above);
            add(x, y + 1, density * left * below);
            add(x + 1, y + 1, density * right * below);
            return;
        }
        const auto put = [&](std::int32_t px, std::int32_t py, double share) {
            if (px >= window.left && px < window.right && py >= window.top && py < window.bottom)
                add(px, py, share);
        };
        put(x, y, density * left * above);
        put(x + 1, y, density * right * above);
        put(x, y + 1, density * left * below);
        put(x + 1, y + 1, density * right * below);
        return;
    }
    const std::int32_t left = coverage::ceilWithin(mx - half - 0.5, window.left, window.right);
    const std::int32_t right =
        coverage::floorWithin(mx + half + 0.5, window.left - 1, window.right - 1);
    const std::int32_t top = coverage::ceilWithin(my - half - 0.5, window.top, window.bottom);
    const std::int32_t bottom =
        coverage::floorWithin(my + half + 0.5, window.top - 1, window.bottom - 1);
    for (std::int32_t y = top; y <= bottom; ++y) {
        const double across = std::min(my + half, y + 0.5) - std::max(my - half, y - 0.5);
        if (!(across > 0))
            continue;
        for (std::int32_t x = left; x <= right; ++x) {
            const double along = std::min(mx + half, x + 0.5) - std::max(mx - half, x - 0.5);
            if (along > 0)
                add(x, y, density * along * across);
        }
    }
}

// Calls add(x, y, area) for each pixel of the window the band of width shares its area with.
template <typename Add>
void SpreadSegment(PixelPoint a, PixelPoint b, double width, const PixelWindow &window, Add &&add)
{
    if (!coverage::drawable(a, b) || (a.x == b.x && a.y == b.y))
        return;
    const double reach = width / 2 + 1;
    if (std::max(a.x, b.x) + reach < window.left || std::min(a.x, b.x) - reach > window.right
        || std::max(a.y, b.y) + reach < window.top || std::min(a.y, b.y) - reach > window.bottom)
        return;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    if (lengthSquared <= ShortSpread * ShortSpread)
        return SpreadShortSegment(a, b, std::sqrt(lengthSquared), width, window, add);
    coverage::Axes axes = coverage::axesOf(a, b, window);
    if (axes.au > axes.bu) { // run along increasing u
        std::swap(axes.au, axes.bu);
        std::swap(axes.av, axes.bv);
    }
    const double half = width * std::sqrt(1 + axes.slope * axes.slope) / 2;
    std::int32_t first, last;
    coverage::columnsMeetingWindow(axes, axes.au - 0.5, axes.bu + 0.5, half + 0.5, 1, first, last);
    for (std::int32_t u = first; u <= last; ++u) {
        const double from = std::max(axes.au, u - 0.5), to = std::min(axes.bu, u + 0.5);
        const double along = to - from;
        if (!(along > 0))
            continue;
        const double centre = axes.av + axes.slope * ((from + to) / 2 - axes.au);
        const double low = centre - half, high = centre + half;
        const std::int32_t vFirst = coverage::ceilWithin(low - 0.5, axes.vLow, axes.vHigh + 1);
        const std::int32_t vLast = coverage::floorWithin(high + 0.5, axes.vLow - 1, axes.vHigh);
        for (std::int32_t v = vFirst; v <= vLast; ++v) {
            const double across = std::min(high, v + 0.5) - std::max(low, v - 0.5);
            if (across > 0)
                add(axes.xMajor ? u : v, axes.xMajor ? v : u, along * across);
        }
    }
}

} // namespace style
