// The hull's buffer of points outside and its merges, by Andrew's monotone chain.
#include "engine/stats/convexhull.h"

#include "engine/stats/hullorder.h"

#include <algorithm>
#include <iterator>

namespace curlicue {

using hullorder::before;
using hullorder::same;

namespace {

// Andrew's monotone chain over points sorted by before, without repeats.
std::vector<CurvePoint> hullOfSorted(const std::vector<CurvePoint> &points)
{
    if (points.size() < 3)
        return points;
    std::vector<CurvePoint> hull;
    hull.reserve(points.size() + 1);
    const auto push = [&hull](CurvePoint p, std::size_t keep) {
        while (hull.size() >= keep && Orientation(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    };
    for (const CurvePoint &p : points)
        push(p, 2);
    const std::size_t lower = hull.size() + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;)
        push(points[i], lower);
    hull.pop_back(); // the first point, again
    return hull;
}

// A hull's vertices in the order of before: the lower chain runs left to right up to the
// rightmost vertex, the upper chain back; merging the two sorts them in linear time.
std::vector<CurvePoint> sortedVertices(const std::vector<CurvePoint> &hull)
{
    const auto rightmost = std::max_element(hull.begin(), hull.end(), before);
    std::vector<CurvePoint> sorted(hull.size());
    if (hull.empty())
        return sorted;
    std::merge(hull.begin(), rightmost + 1, std::make_reverse_iterator(hull.end()),
               std::make_reverse_iterator(rightmost + 1), sorted.begin(), before);
    return sorted;
}

// Sorts points that arrive in order along a curve quickly: the runs in which they are
// already sorted (or reversed) are found and merged, so a curve's few long runs cost linear
// time and scattered points no more than a merge sort.
void sortPoints(std::vector<CurvePoint> &points)
{
    std::vector<std::size_t> runs{0}; // where each run starts
    for (std::size_t i = 0; i < points.size();) {
        std::size_t j = i + 1;
        if (j < points.size() && before(points[j], points[i])) {
            while (j < points.size() && before(points[j], points[j - 1]))
                ++j;
            std::reverse(points.begin() + std::ptrdiff_t(i), points.begin() + std::ptrdiff_t(j));
        } else {
            while (j < points.size() && !before(points[j], points[j - 1]))
                ++j;
        }
        runs.push_back(j);
        i = j;
    }
    // Pairs of runs merge into a second array and back, one allocation in all.
    std::vector<CurvePoint> merged;
    if (runs.size() > 2)
        merged.resize(points.size());
    const auto at = [](std::vector<CurvePoint> &in, std::size_t i) {
        return in.begin() + std::ptrdiff_t(i);
    };
    while (runs.size() > 2) {
        std::vector<std::size_t> mergedRuns{0};
        std::size_t r = 0;
        for (; r + 2 < runs.size(); r += 2) {
            std::merge(at(points, runs[r]), at(points, runs[r + 1]), at(points, runs[r + 1]),
                       at(points, runs[r + 2]), at(merged, runs[r]), before);
            mergedRuns.push_back(runs[r + 2]);
        }
        if (r + 1 < runs.size()) { // an odd number of runs: the last one waits
            std::copy(at(points, runs[r]), at(points, runs[r + 1]), at(merged, runs[r]));
            mergedRuns.push_back(runs[r + 1]);
        }
        points.swap(merged);
        runs = std::move(mergedRuns);
    }
}

} // namespace

// Until the hull has three vertices every point waits here: the first few hundred make the
// first ring, and are no slow work (a producer that counts slow points would take every
// curve's start for a busy hull).
void StreamingConvexHull::addCandidate(CurvePoint p)
{
    if (!ring_.empty())
        ++work_.slowPoints;
    buffer_.push_back(p);
    if (buffer_.size() >= mergeSize())
        merge();
}

void StreamingConvexHull::merge()
{
    if (buffer_.empty())
        return;
    const CurvePoint last = buffer_.back();
    sortPoints(buffer_);
    std::vector<CurvePoint> points;
    {
        const std::vector<CurvePoint> vertices = sortedVertices(ringVertices());
        ring_.clear();
        frontLengths_.clear();
        points.resize(buffer_.size() + vertices.size());
        std::merge(buffer_.begin(), buffer_.end(), vertices.begin(), vertices.end(), points.begin(),
                   before);
    }
    buffer_ = {};
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    const std::vector<CurvePoint> hull = hullOfSorted(points);
    points = {};
    // The gap goes after the last point that came, where the curve is, if it is a vertex.
    const auto found =
        std::find_if(hull.begin(), hull.end(), [last](CurvePoint v) { return same(v, last); });
    const std::size_t start = found == hull.end() ? 0 : std::size_t(found - hull.begin()) + 1;
    for (std::size_t i = 0; i < hull.size(); ++i)
        ring_.push_back(hull[(start + i) % hull.size()]);
    lowest_.index = (hull.size() - start) % std::max<std::size_t>(1, hull.size()); // hull[0]
    if (!hull.empty())
        lowest_.point = hull[0];
    sum_.restart();
    if (ring_.size() >= 2)
        findEnds();
    findDisc();
    // The buffer's next size, reserved at once so that growing it never doubles it.
    buffer_.reserve(mergeSize());
}

void StreamingConvexHull::addHull(StreamingConvexHull &other)
{
    if (ring_.empty() && buffer_.empty()) {
        std::swap(*this, other);
        std::swap(shortcuts_, other.shortcuts_); // each keeps its own
        return;
    }
    const std::vector<CurvePoint> theirs = other.vertices();
    other = StreamingConvexHull(other.shortcuts_);
    buffer_.insert(buffer_.end(), theirs.begin(), theirs.end());
    merge();
    checkRules(theirs.size());
}

std::vector<CurvePoint> StreamingConvexHull::ringVertices() const
{
    const std::size_t n = ring_.size();
    std::vector<CurvePoint> vertices;
    vertices.reserve(n);
    for (std::size_t i = lowest_.index; i < n; ++i)
        vertices.push_back(at(i));
    for (std::size_t i = 0; i < lowest_.index; ++i)
        vertices.push_back(at(i));
    return vertices;
}

std::vector<CurvePoint> StreamingConvexHull::vertices()
{
    merge();
    return ringVertices();
}

} // namespace curlicue
