// The hull's perimeter, and its sum run ahead as the hull grows.
#include "engine/stats/convexhull.h"

#include "engine/stats/segmentlengths.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace curlicue {

namespace {

constexpr std::size_t SmallHull = 1024;  // summed ahead only from this size on
constexpr std::size_t LengthBatch = 256; // edges measured at a time
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

// The lengths of count edges from the first, each from its vertex to the next, the last
// vertex's to the first: those at hand as they are, the others measured.
void StreamingConvexHull::edgeLengths(std::size_t first, int count, double *lengths) const
{
    double dx[LengthBatch], dy[LengthBatch], measured[LengthBatch];
    int where[LengthBatch];
    int unknown = 0;
    const std::size_t n = ring_.size(), known = frontLengths_.size();
    for (int k = 0; k < count; ++k) {
        const std::size_t i = first + std::size_t(k);
        lengths[k] = i < known ? frontLengths_[i] : NaN;
        if (std::isnan(lengths[k])) {
            const CurvePoint a = at(i), b = at(i + 1 == n ? 0 : i + 1);
            dx[unknown] = b.x - a.x;
            dy[unknown] = b.y - a.y;
            where[unknown++] = k;
        }
    }
    SegmentLengths(dx, dy, unknown, measured);
    for (int m = 0; m < unknown; ++m)
        lengths[where[m]] = measured[m];
}

// Only edges before the gap's stay summed: when the last of them change, the sum goes back to
// the checkpoint before them.
void StreamingConvexHull::limitSum()
{
    const std::size_t most = summable();
    if (sum_.edges <= most)
        return;
    sum_.edges = most / SumCheckpoint * SumCheckpoint;
    sum_.checkpoints.resize(sum_.edges / SumCheckpoint);
    sum_.partial = sum_.checkpoints.empty() ? 0.0 : sum_.checkpoints.back();
}

// A few more edges join the sum: called as points join, with a few edges each, so that the
// sum catches up after going back, at a cost proportional to the points. A small hull is
// summed at the end at little cost. The sum stops lag edges short of the gap: a point that
// joins on its own mostly hides a vertex or two before it, which sends the sum back to its
// last checkpoint, and the edges after that would be measured again and again.
void StreamingConvexHull::sumAhead(std::size_t edges, std::size_t lag)
{
    const std::size_t reach = summable();
    if (!shortcuts_.runningSum || ring_.size() < SmallHull || reach < sum_.edges + lag)
        return;
    const std::size_t end = std::min(reach - lag, sum_.edges + edges);
    double lengths[LengthBatch];
    while (sum_.edges < end) {
        const int count = int(std::min<std::size_t>(end - sum_.edges, LengthBatch));
        edgeLengths(lowest_.index + sum_.edges, count, lengths);
        for (int k = 0; k < count; ++k)
            sum_.add(lengths[k]);
    }
}

double StreamingConvexHull::perimeter()
{
    merge();
    const std::size_t n = ring_.size();
    if (n < 2)
        return 0.0;
    // Edge by edge from the lowest of the leftmost vertices, as vertices() lists them, on
    // from those already summed.
    double sum = sum_.partial;
    double lengths[LengthBatch];
    for (std::size_t done = sum_.edges; done < n;) {
        // In stretches that do not pass the ring's end.
        const std::size_t i =
            lowest_.index + done < n ? lowest_.index + done : lowest_.index + done - n;
        const std::size_t left = std::min(n - done, n - i);
        // Lengths at hand are added straight from where they are kept, as long as they last.
        if (i < frontLengths_.size()) {
            std::size_t room;
            const double *kept = frontLengths_.stretchAt(i, room);
            const std::size_t most = std::min({left, room, frontLengths_.size() - i});
            std::size_t k = 0;
            for (; k < most && !std::isnan(kept[k]); ++k)
                sum += kept[k];
            done += k;
            if (k > 0)
                continue;
        }
        const int count = int(std::min(left, LengthBatch));
        edgeLengths(i, count, lengths);
        for (int k = 0; k < count; ++k)
            sum += lengths[k];
        done += std::size_t(count);
    }
    return sum;
}

} // namespace curlicue
