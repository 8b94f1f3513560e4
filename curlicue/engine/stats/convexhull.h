// The convex hull of a stream of points, in memory that depends on the hull, not on the number
// of points.
//
// The hull's vertices live counter-clockwise in a double-ended queue, a ring with one gap, the
// edge from the last vertex back to the first, kept where the curve last grew the hull. A
// curve's next point mostly lies either inside or just beyond that edge or one of its
// neighbours; then it is dropped, or joins the ring at the gap after the vertices it hides are
// taken from the ring's ends, in constant time. So a curve of nearly integral S, every point of
// which is a hull vertex, costs no more per point than one well inside its hull; and as its
// hull's edges are the curve's own segments, whose lengths come along, its perimeter is a sum.
//
// A point well inside, as most are, is mostly dropped on a test against the triangle of
// vertices that held the point found inside before it, against a disc inside the hull, or
// against the triangle kept for the place it lies at; else a search over the vertices decides,
// from the wedge it found for the place before where there is one, else a binary one.
//
// Any other point outside joins at once if the hull has only a few dozen vertices or the edge
// it lies beyond is near the gap, the gap moved to it; else it waits in a buffer that is
// merged into the hull once it is as large as the hull (and at least a thousand points); each
// merge costs time linear in its size plus sorting the buffer, so no point costs more than
// O(log N) amortised. The ring takes about 16 bytes per hull vertex, 8 more where the curve
// grew it clockwise, the buffer at most 16.
#pragma once

#include "blockring.h"
#include "boundingbox.h"
#include "generator.h"
#include "orientation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace curlicue {

class StreamingConvexHull {
public:
    // fromPrevious: the length of the segment from the point added before, if known, else NaN;
    // an edge of the hull between the two need not be measured again.
    void add(CurvePoint p, double fromPrevious = std::numeric_limits<double>::quiet_NaN())
    {
        // A point that joined at the gap is mostly followed by another; one beyond the gap's
        // edge joins there for sure.
        if (ring_.size() < 3) {
            addCandidate(p);
        } else {
            const bool gapFirst = atGap_ || QuickOrientation(back_, front_, p) == -1;
            const bool placed = gapFirst ? joinAtGap(p, fromPrevious) || inCachedTriangle(p)
                                               || inDisc(p) || insideHull(p)
                                         : inCachedTriangle(p) || inDisc(p) || insideHull(p)
                                               || joinAtGap(p, fromPrevious);
            if (!placed && !joinAtEdge(p, fromPrevious))
                addCandidate(p);
        }
        previous_ = p;
    }

    // A run of a curve's points, each with the length of the segment that leads to it; no
    // point of it lies left of least (its box's left edge, say).
    void addRun(const double *x, const double *y, const double *fromPrevious, int count,
                double least);
    // The first points of such a run that join at the gap, as a curve that grows its hull
    // point after point goes on doing; returns how many. Cheaper than any other test.
    int extendAtGap(const double *x, const double *y, const double *fromPrevious, int count,
                    double least);

    // Points that lie inside the hull or on its boundary, so that none of them is a vertex:
    // left out without a test each. The last of them is the point the next one follows.
    bool containsBox(const BoundingBox<double> &box)
    {
        const auto inside = [this](CurvePoint p) { return inDisc(p) || insideHull(p); };
        return ring_.size() >= 3 && inside({box.minX, box.minY}) && inside({box.maxX, box.minY})
               && inside({box.maxX, box.maxY}) && inside({box.minX, box.maxY});
    }
    void skipTo(CurvePoint last) { previous_ = last; }

    // Readies memory for the hull to grow into; for another thread with nothing else to do
    // while this hull's owner adds points (see BlockRing::prepareBlock).
    void prepareGrowth() { ring_.prepareBlock(); }

    // How much slow work points needed so far: a search of the hull or the buffer each, and
    // each side of a line that took exact arithmetic, as points on or next to the hull's edges
    // do. A producer that shares the points out may go by it.
    std::size_t slowWork() const { return slowPoints_ + exactSides_; }

    // Adds every vertex of another hull at once: the hull of both point sets. The other hull is
    // left empty.
    void addHull(StreamingConvexHull &other);

    // The hull's vertices, counter-clockwise from the lowest of the leftmost points, without
    // collinear ones.
    std::vector<CurvePoint> vertices();

    // The hull's perimeter: twice the distance of the ends for collinear points.
    double perimeter();

private:
    // Points the buffer takes at least before it is merged into the hull, and before the first
    // merge, or while the hull is a segment.
    static constexpr std::size_t MinimumMerge = 1024;
    static constexpr std::size_t FirstMerge = 256;
    std::size_t mergeSize() const
    {
        return ring_.size() < 3 ? FirstMerge : std::max(MinimumMerge, ring_.size());
    }
    // Edges between the sums the perimeter's running sum keeps to go back to.
    static constexpr std::size_t SumCheckpoint = 64;

    // Strictly inside a disc that lies inside the hull: one distance, no side of any line. A
    // curve that wanders about inside a hull many steps across, as curves of S just off a
    // simple fraction do, mostly stays within it.
    bool inDisc(CurvePoint p) const { return fromCentre2(p) < discRadius2_; }
    // The distance from the disc's centre, squared.
    double fromCentre2(CurvePoint p) const
    {
        const double dx = p.x - discCentre_.x, dy = p.y - discCentre_.y;
        return dx * dx + dy * dy;
    }
    void findDisc();
    // A run of points joined the hull: the disc may grow, and the reach is unknown until then.
    void grownByRun()
    {
        discStale_ = true;
        reach2_ = std::numeric_limits<double>::infinity();
    }
    // A point joined the hull: reach2_ takes it in.
    void reachTo(CurvePoint p) { reach2_ = std::max(reach2_, fromCentre2(p) * (1.0 + 0x1p-40)); }
    // A triangle of hull vertices kept for the points that follow: vertices may leave the hull
    // later, but the hull only grows, so the triangle stays inside. A point on it or inside is
    // no vertex; one next to its edges is left to the other tests, the triangle's edges being
    // no edges of the hull.
    struct KeptTriangle {
        CurvePoint corner[3];
        bool set = false;
        bool holds(CurvePoint p) const
        {
            return set && surelyNotRight(corner[0], corner[1], p)
                   && surelyNotRight(corner[1], corner[2], p)
                   && surelyNotRight(corner[2], corner[0], p);
        }
    };
    // The one that held the last point found inside, and the one kept for the place p lies
    // at: a curve that comes back near the same places, as curves of rational S do, mostly
    // finds its points inside the triangle it found there before, and else in or next to the
    // wedge of the fan that the search found there before.
    bool inCachedTriangle(CurvePoint p) const { return triangle_.holds(p); }
    struct Place {
        KeptTriangle triangle;
        std::size_t wedge = 0; // 0: none yet
    };
    // Places are squares a 32nd of the hull's reach wide about the disc's centre, hashed;
    // kept once there is a disc.
    Place &placeAt(CurvePoint p)
    {
        if (places_.empty())
            places_.resize(Places);
        const double u = (p.x - discCentre_.x) * placeScale_;
        const double v = (p.y - discCentre_.y) * placeScale_;
        if (!(std::abs(u) < 1e9 && std::abs(v) < 1e9))
            return places_[0];
        const auto column = std::int64_t(std::floor(u)), row = std::int64_t(std::floor(v));
        return places_[std::size_t(column * 73856093 ^ row * 19349663) % Places];
    }
    static bool surelyNotRight(CurvePoint o, CurvePoint a, CurvePoint p)
    {
        const int sign = QuickOrientation(o, a, p);
        return sign >= 0 && sign != Uncertain;
    }
    CurvePoint at(std::size_t i) const { return ring_[i]; }
    // Which side, as Orientation, counting the sides that took the exact value.
    int side(CurvePoint o, CurvePoint a, CurvePoint b) const
    {
        return Orientation(o, a, b, exactSides_);
    }
    bool joinAtGap(CurvePoint p, double fromPrevious);
    int extendAtBack(const double *x, const double *y, const double *fromPrevious, int count,
                     double least);
    int extendAtFront(const double *x, const double *y, const double *fromPrevious, int count,
                      double least);
    void findEnds();
    void edgeLengths(std::size_t first, int count, double *lengths) const;
    // Lengths at hand stay only for edges between vertices still next to each other, before
    // the gap's.
    void trimFrontLengths()
    {
        while (!frontLengths_.empty() && frontLengths_.size() + 1 > ring_.size())
            frontLengths_.pop_back();
    }
    void popFrontLength()
    {
        if (!frontLengths_.empty())
            frontLengths_.pop_front();
    }
    void restartSum()
    {
        summed_ = 0;
        partial_ = 0.0;
        checkpoints_.clear();
    }
    void limitSum();
    // The edge after those summed, of the given length, joins the sum.
    void sumOn(double length)
    {
        partial_ += length;
        if (++summed_ % SumCheckpoint == 0)
            checkpoints_.push_back(partial_);
    }
    void sumAhead(std::size_t edges, std::size_t lag = 0);
    bool insideHull(CurvePoint p);
    bool joinAtEdge(CurvePoint p, double fromPrevious);
    void moveGapBack();
    void moveGapOn();
    void addCandidate(CurvePoint p);
    void merge();
    std::vector<CurvePoint> ringVertices() const; // vertices() without merging first

    // The vertices counter-clockwise, the gap between the last and the first.
    BlockRing<CurvePoint, 17> ring_; // blocks of 2 MB, huge pages after the first
    // The lengths of the edges from the first vertex on, as far as the hull grew at the front
    // along the curve (NaN for an edge that is no segment at hand): a curve turning clockwise
    // keeps them for the perimeter, whose sum it cannot run ahead. Never the gap's edge.
    BlockRing<double, 18> frontLengths_;
    // Copies of the vertices about the gap, for the checks on each new point.
    CurvePoint back_{}, beforeBack_{}, front_{}, afterFront_{};
    bool atGap_ = false;     // the last point joined at the gap
    std::size_t lowest_ = 0; // where the lowest of the leftmost vertices is, and which
    CurvePoint lowestPoint_{};
    // The perimeter's sum, run ahead as the hull grows so that perimeter() has little left to
    // add: the first summed_ edges counter-clockwise from the lowest vertex, up to the gap's,
    // added in perimeter()'s order. The sums after every 64 edges are kept, to go back to when
    // edges at the gap change.
    std::size_t summed_ = 0;
    double partial_ = 0.0;
    std::vector<double> checkpoints_;
    std::vector<CurvePoint> buffer_;
    // The edge, from this vertex on, that the point insideHull last found outside lies beyond,
    // if it found one.
    static constexpr std::size_t NoEdge = std::size_t(-1);
    std::size_t beyondEdge_ = NoEdge;
    std::size_t slowPoints_ = 0;
    mutable std::size_t exactSides_ = 0;
    CurvePoint previous_{0.0, 0.0};
    KeptTriangle triangle_;
    // What is kept by place, once a point was searched for with a disc at hand.
    static constexpr std::size_t Places = 1024;
    std::vector<Place> places_;
    double placeScale_ = 0.0; // places to a unit length
    // The disc, its radius squared 0 while there is none: found after each merge, and again
    // once the hull has grown and as many points as it has vertices have been searched for.
    // No vertex lies farther from its centre than the square root of reach2_: a point beyond
    // is outside without a search.
    CurvePoint discCentre_{};
    double discRadius2_ = 0.0;
    double reach2_ = std::numeric_limits<double>::infinity();
    bool discStale_ = true;
    std::size_t searchesSinceDisc_ = 0;
};

} // namespace curlicue
