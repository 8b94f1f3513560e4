#include "engine/stats/curvestatistics.h"
#include "engine/exactmath/exactmath.h"

#include "engine/stats/segmentlengths.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace curlicue {

namespace {

// The box of a run of points; two at a time where the processor has them.
BoundingBox<double> boxOf(const double *x, const double *y, int count)
{
    BoundingBox<double> box;
    box.add(x[0], y[0]);
    int i = 1;
#if defined(__SSE2__)
    if (count >= 3) {
        __m128d minX = _mm_set1_pd(x[0]), maxX = minX, minY = _mm_set1_pd(y[0]), maxY = minY;
        for (; i + 2 <= count; i += 2) {
            const __m128d px = _mm_loadu_pd(x + i);
            const __m128d py = _mm_loadu_pd(y + i);
            minX = _mm_min_pd(minX, px);
            maxX = _mm_max_pd(maxX, px);
            minY = _mm_min_pd(minY, py);
            maxY = _mm_max_pd(maxY, py);
        }
        box.minX = std::min(_mm_cvtsd_f64(minX), _mm_cvtsd_f64(_mm_unpackhi_pd(minX, minX)));
        box.maxX = std::max(_mm_cvtsd_f64(maxX), _mm_cvtsd_f64(_mm_unpackhi_pd(maxX, maxX)));
        box.minY = std::min(_mm_cvtsd_f64(minY), _mm_cvtsd_f64(_mm_unpackhi_pd(minY, minY)));
        box.maxY = std::max(_mm_cvtsd_f64(maxY), _mm_cvtsd_f64(_mm_unpackhi_pd(maxY, maxY)));
    }
#endif
    for (; i < count; ++i)
        box.add(x[i], y[i]);
    return box;
}

#if defined(__SSE2__)
// Forms the points of CurveStatistics::addSteps and measures their segments a vector of
// lanes at a time, in blocks: the sums of one block, the lengths of the block before, the
// total of the block before that. Each is a chain of its own, so the processor runs them side
// by side; a length's long latency, taken in the same step as its sum, would hold up the sums
// instead. Returns the total.
template <typename Lanes>
[[gnu::always_inline]] inline double stepsInBlocks(CurvePoint start, const double *dx,
                                                   const double *dy, int count, double *x,
                                                   double *y, double *lengths, double total)
{
    constexpr int Block = 16, Width = int(sizeof(Lanes) / sizeof(double));
    const int blocks = (count + Block - 1) / Block;
    const auto span = [count](int block, int &first, int &end) {
        first = block * Block;
        end = std::min(count, first + Block);
    };
    double sumX = start.x, sumY = start.y;
    for (int block = 0; block < blocks + 2; ++block) {
        int first, end;
        if (block < blocks) {
            span(block, first, end);
            for (int i = first; i < end; ++i) {
                sumX = dx[i] + sumX;
                sumY = dy[i] + sumY;
                x[i] = sumX;
                y[i] = sumY;
            }
        }
        if (block >= 1 && block <= blocks) {
            span(block - 1, first, end);
            int i = first;
            if (i == 0 && end > 0) {
                lengths[0] = CurveStatistics::SegmentLength(start, {x[0], y[0]});
                i = 1;
            }
            for (; i + Width <= end; i += Width) {
                Lanes across, up, fromX, fromY;
                __builtin_memcpy(&across, x + i, sizeof across);
                __builtin_memcpy(&fromX, x + i - 1, sizeof fromX);
                __builtin_memcpy(&up, y + i, sizeof up);
                __builtin_memcpy(&fromY, y + i - 1, sizeof fromY);
                if (!LaneLengths<Lanes>(across - fromX, up - fromY, lengths + i)) [[unlikely]] {
                    for (int k = i; k < i + Width; ++k)
                        lengths[k] =
                            CurveStatistics::SegmentLength({x[k - 1], y[k - 1]}, {x[k], y[k]});
                }
            }
            for (; i < end; ++i)
                lengths[i] = CurveStatistics::SegmentLength({x[i - 1], y[i - 1]}, {x[i], y[i]});
        }
        if (block >= 2) {
            span(block - 2, first, end);
            for (int i = first; i < end; ++i)
                total += lengths[i];
        }
    }
    return total;
}

double stepsTwoAtATime(CurvePoint start, const double *dx, const double *dy, int count, double *x,
                       double *y, double *lengths, double total)
{
    return stepsInBlocks<TwoLanes>(start, dx, dy, count, x, y, lengths, total);
}
#endif

#if defined(VOLUTRA_FOUR_LENGTHS)
[[gnu::target("avx2")]] double stepsFourAtATime(CurvePoint start, const double *dx,
                                                const double *dy, int count, double *x, double *y,
                                                double *lengths, double total)
{
    return stepsInBlocks<FourLanes>(start, dx, dy, count, x, y, lengths, total);
}
#endif

} // namespace

void CurveStatistics::addPoints(CurvePoint start, const double *x, const double *y,
                                const double *fromPrevious, int count)
{
    try {
        addPointsInBlocks(start, x, y, fromPrevious, count);
    } catch (const std::bad_alloc &) {
        throw HullTooLarge(hull_.keptPoints());
    }
}

void CurveStatistics::addPointsInBlocks(CurvePoint start, const double *x, const double *y,
                                        const double *fromPrevious, int count)
{
    if (count <= 0)
        return;
    hull_.skipTo(start); // the point the lengths lead from, whether this hull had it or not
    const BoundingBox<double> whole = boxOf(x, y, count);
    box_.add(whole);
    // A curve growing its hull point after point mostly goes on doing so.
    const int joined = hull_.extendAtGap(x, y, fromPrevious, count, whole.minX);
    if (joined > 0) {
        if (joined < count)
            addPointsInBlocks({x[joined - 1], y[joined - 1]}, x + joined, y + joined,
                              fromPrevious + joined, count - joined);
        return;
    }
    if (hull_.containsBox(whole)) {
        hull_.skipTo({x[count - 1], y[count - 1]});
        return;
    }
    // Where the run reaches out, its blocks in turn: most of them still lie inside.
    constexpr int Block = 256;
    if (count > Block) {
        for (int first = 0; first < count; first += Block)
            addPointsInBlocks(first == 0 ? start : CurvePoint{x[first - 1], y[first - 1]},
                              x + first, y + first, fromPrevious + first,
                              std::min(Block, count - first));
        return;
    }
    hull_.addRun(x, y, fromPrevious, count, whole.minX);
}

void CurveStatistics::addSteps(CurvePoint start, const double *dx, const double *dy, int count,
                               double *x, double *y, double *lengths)
{
#if defined(VOLUTRA_FOUR_LENGTHS)
    if (HasFourLengths()) {
        length_ = stepsFourAtATime(start, dx, dy, count, x, y, lengths, length_);
        segments_ += count;
        return;
    }
#endif
    addStepsTwoAtATime(start, dx, dy, count, x, y, lengths);
}

void CurveStatistics::addStepsTwoAtATime(CurvePoint start, const double *dx, const double *dy,
                                         int count, double *x, double *y, double *lengths)
{
#if defined(__SSE2__)
    length_ = stepsTwoAtATime(start, dx, dy, count, x, y, lengths, length_);
#else
    CurvePoint last = start;
    for (int i = 0; i < count; ++i) {
        const CurvePoint next{dx[i] + last.x, dy[i] + last.y};
        x[i] = next.x;
        y[i] = next.y;
        lengths[i] = SegmentLength(last, next);
        length_ += lengths[i];
        last = next;
    }
#endif
    segments_ += count;
}

void CurveStatistics::mergePoints(CurveStatistics &other)
{
    box_.add(other.box_);
    try {
        hull_.addHull(other.hull_);
    } catch (const std::bad_alloc &) {
        throw HullTooLarge(hull_.keptPoints());
    }
}

CurveMeasures CurveStatistics::result()
{
    CurveMeasures measures;
    measures.segments = segments_;
    measures.length = length_;
    measures.box = box_;
    try {
        measures.hullPerimeter = hull_.perimeter();
    } catch (const std::bad_alloc &) {
        throw HullTooLarge(hull_.keptPoints());
    }
    if (segments_ > 0) {
        const double twiceLength = 2 * length_;
        // A straight line's hull is the line there and back, h = 2L; rounding may put h an
        // ulp above that.
        measures.temperature =
            measures.hullPerimeter >= twiceLength
                ? 0.0
                : 1.0 / exactmath::Log(twiceLength / (twiceLength - measures.hullPerimeter));
    }
    return measures;
}

} // namespace curlicue
