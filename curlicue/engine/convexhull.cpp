#include "convexhull.h"

#include <algorithm>
#include <cmath>

namespace curlicue {

namespace {

constexpr std::size_t MinimumMerge = 256;

bool before(CurvePoint a, CurvePoint b)
{
    return a.x < b.x || (a.x == b.x && a.y < b.y);
}

bool same(CurvePoint a, CurvePoint b)
{
    return a.x == b.x && a.y == b.y;
}

// Andrew's monotone chain over points sorted by before, without repeats.
std::vector<CurvePoint> hullOfSorted(const std::vector<CurvePoint> &points)
{
    if (points.size() < 3)
        return points;
    std::vector<CurvePoint> hull;
    hull.reserve(points.size() + 1);
    const auto push = [&hull](CurvePoint p, std::size_t keep) {
        while (hull.size() >= keep && Cross(hull[hull.size() - 2], hull.back(), p) <= 0)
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
    while (runs.size() > 2) {
        std::vector<std::size_t> merged{0};
        for (std::size_t r = 0; r + 2 < runs.size(); r += 2) {
            std::inplace_merge(points.begin() + std::ptrdiff_t(runs[r]),
                               points.begin() + std::ptrdiff_t(runs[r + 1]),
                               points.begin() + std::ptrdiff_t(runs[r + 2]), before);
            merged.push_back(runs[r + 2]);
        }
        if (runs.size() % 2 == 0) // an odd number of runs: the last one waits
            merged.push_back(runs.back());
        runs = std::move(merged);
    }
}

} // namespace

void StreamingConvexHull::addCandidate(CurvePoint p)
{
    candidates_.push_back(p);
    if (candidates_.size() >= std::max(MinimumMerge, hull_.size()))
        merge();
}

bool StreamingConvexHull::findWedge(CurvePoint p)
{
    const std::size_t n = hull_.size();
    const CurvePoint o = hull_[0];
    if (!(Cross(o, hull_[1], p) > 0) || !(Cross(o, hull_[n - 1], p) < 0))
        return false;
    std::size_t low = 1, high = n - 1; // Cross(o, v[low], p) > 0 > Cross(o, v[high], p)
    while (high - low > 1) {
        const std::size_t middle = (low + high) / 2;
        const double side = Cross(o, hull_[middle], p);
        if (side > 0)
            low = middle;
        else if (side < 0)
            high = middle;
        else
            return false;
    }
    wedge_ = low;
    return true;
}

void StreamingConvexHull::merge()
{
    if (candidates_.empty())
        return;
    sortPoints(candidates_);
    std::vector<CurvePoint> points;
    {
        const std::vector<CurvePoint> vertices = sortedVertices(hull_);
        hull_ = {};
        points.resize(candidates_.size() + vertices.size());
        std::merge(candidates_.begin(), candidates_.end(), vertices.begin(), vertices.end(),
                   points.begin(), before);
    }
    candidates_ = {};
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    hull_ = hullOfSorted(points);
    points = {};
    // The buffer's next size, reserved at once so that growing it never doubles it.
    candidates_.reserve(std::max(MinimumMerge, hull_.size()));
    wedge_ = 1;
}

void StreamingConvexHull::addHull(StreamingConvexHull &other)
{
    const std::vector<CurvePoint> &theirs = other.vertices();
    candidates_.insert(candidates_.end(), theirs.begin(), theirs.end());
    merge();
}

const std::vector<CurvePoint> &StreamingConvexHull::vertices()
{
    merge();
    return hull_;
}

double StreamingConvexHull::perimeter()
{
    const std::vector<CurvePoint> &hull = vertices();
    if (hull.size() < 2)
        return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const CurvePoint a = hull[i];
        const CurvePoint b = hull[(i + 1) % hull.size()];
        sum += std::hypot(b.x - a.x, b.y - a.y);
    }
    return sum;
}

} // namespace curlicue
