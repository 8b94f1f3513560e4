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
//
// The rules that hold after every point, and what puts each right again after a change:
//  1. Ring: ring_ and buffer_ together have the hull of all points taken in (which only the
//     tests can check, against a monotone chain over all the points). ring_'s vertices
//     run counter-clockwise, every three in a row turning strictly left, exactly decided; the
//     gap is the edge from the last back to the first. joinSeeingGap pops the vertices a
//     point hides before it pushes the point; a run joins at the gap only where it hides none
//     (CountJoiningRun); merge() makes the ring anew. Moving the gap (moveGapBack, moveGapOn)
//     turns the ring and changes no vertex.
//  2. The gap's ends: gap_ copies the ring's last two and first two vertices. findEnds() after
//     any change at the ring's ends; where a point is pushed, its caller sets the copies.
//  3. Lowest: lowest_ is where the lowest of the leftmost vertices is, and that vertex. Every
//     push or pop at the front and every move of the gap shifts it; a vertex that comes lower,
//     or the lowest one hidden, sets it anew (joinSeeingGap, extendAtBack, extendAtFront,
//     merge).
//  4. Lengths at hand: frontLengths_[i], unless NaN, is the length of the edge from vertex i on,
//     bit for bit; there are fewer of them than vertices, so never the gap's edge.
//     popFrontLength() goes with every pop at the front, trimFrontLengths() after pops at the
//     back, and a vertex moved to the front (moveGapBack) gets a NaN.
//  5. Running sum: sum_.partial is the sum of the first sum_.edges edges from the lowest
//     vertex, in perimeter()'s order, none beyond the last vertex; sum_.checkpoints[k] the sum
//     after 64 (k + 1). limitSum() after the ring's last vertices change (pops at the back, a
//     move of the gap), sum_.restart() when the lowest vertex changes; sumAhead() runs it on.
//  6. Disc: a disc of radius2 > 0 lies inside the hull, and no vertex lies farther from its
//     centre than reach2's square root. As the hull only grows, the disc stays inside; a
//     vertex that joins goes into the reach (reachTo), a run of them forgets it (grownByRun),
//     findDisc() finds both anew.
//  7. Kept triangles: inside_.lastTriangle's corners, and those of each place's triangle (a
//     copy of it), were hull vertices, so they stay inside the hull. Nothing to restore. A
//     place's wedge is only where a search starts; any value is safe.
// Two things look like rules and are not. The buffer is merged when a point makes it
// mergeSize() long, but the ring may lose vertices meanwhile, and mergeSize() with them.
// gap_.joinedLast is a hint of which test a point tries first: a run joins at the gap only
// from previous_ where that is one of the ring's ends, which extendAtGap checks.
//
// Builds without NDEBUG check the rules after every point (checkRules, hullrules.cpp): what a
// point can change at once, and the whole ring while it is small and once in 16 times as many
// points as it has vertices.
#pragma once

#include "engine/basics/boundingbox.h"
#include "engine/basics/curvepoint.h"
#include "engine/stats/blockring.h"
#include "engine/stats/orientation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace curlicue {

// The ways the hull places a point without a search over its vertices or the buffer, each of
// which may be switched off, as tests do to narrow a wrong hull down to one of them. The hull
// is the same with any of them off, only slower.
struct HullShortcuts {
    bool gapJoins = true;       // a point beyond the gap's edge or its neighbours joins there
    bool gapRuns = true;        // a run of points that go on joining at the gap, at once
    bool edgeJoins = true;      // a point beyond an edge of a small ring, or near the gap
    bool lastTriangle = true;   // inside the triangle that held the point found inside before
    bool disc = true;           // inside the disc
    bool reach = true;          // beyond every vertex's distance from the disc's centre
    bool placeTriangles = true; // inside the triangle kept for the place
    bool wedgeHints = true;     // the search starts at the wedge found for the place before
    bool boxInside = true;      // a run's box inside: none of its points tested
    bool runningSum = true;     // the perimeter summed as the hull grows
    bool keptLengths = true;    // the lengths of segments that became edges kept for the sum
};

// Each switch by name, for the tests and benchmarks that try them one by one.
struct HullShortcut {
    const char *name;
    bool HullShortcuts::*on;
};
inline constexpr HullShortcut EachHullShortcut[] = {
    {"gapJoins", &HullShortcuts::gapJoins},
    {"gapRuns", &HullShortcuts::gapRuns},
    {"edgeJoins", &HullShortcuts::edgeJoins},
    {"lastTriangle", &HullShortcuts::lastTriangle},
    {"disc", &HullShortcuts::disc},
    {"reach", &HullShortcuts::reach},
    {"placeTriangles", &HullShortcuts::placeTriangles},
    {"wedgeHints", &HullShortcuts::wedgeHints},
    {"boxInside", &HullShortcuts::boxInside},
    {"runningSum", &HullShortcuts::runningSum},
    {"keptLengths", &HullShortcuts::keptLengths}};

class StreamingConvexHull {
public:
    StreamingConvexHull() = default;
    explicit StreamingConvexHull(HullShortcuts shortcuts) : shortcuts_(shortcuts) {}

    // fromPrevious: the length of the segment from the point added before, if known, else NaN;
    // an edge of the hull between the two need not be measured again.
    void add(CurvePoint p, double fromPrevious = std::numeric_limits<double>::quiet_NaN())
    {
        // A point that joined at the gap is mostly followed by another; one beyond the gap's
        // edge joins there for sure.
        if (ring_.size() < 3) {
            addCandidate(p);
        } else {
            std::size_t beyond = NoEdge;
            const bool gapFirst =
                gap_.joinedLast || QuickOrientation(gap_.back, gap_.front, p) == -1;
            const bool placed = gapFirst ? joinAtGap(p, fromPrevious) || inLastTriangle(p)
                                               || inDisc(p) || insideHull(p, beyond)
                                         : inLastTriangle(p) || inDisc(p) || insideHull(p, beyond)
                                               || joinAtGap(p, fromPrevious);
            if (!placed && !joinAtEdge(p, beyond, fromPrevious))
                addCandidate(p);
        }
        previous_ = p;
        checkRules();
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
        std::size_t beyond;
        const auto inside = [&](CurvePoint p) { return inDisc(p) || insideHull(p, beyond); };
        return shortcuts_.boxInside && ring_.size() >= 3 && inside({box.minX, box.minY})
               && inside({box.maxX, box.minY}) && inside({box.maxX, box.maxY})
               && inside({box.minX, box.maxY});
    }
    void skipTo(CurvePoint last) { previous_ = last; }

    // Readies memory for the hull to grow into; for another thread with nothing else to do
    // while this hull's owner adds points (see BlockRing::prepareBlock).
    void prepareGrowth() { ring_.prepareBlock(); }

    // How much slow work points needed so far: a search of the hull or the buffer each, and
    // each side of a line that took exact arithmetic, as points on or next to the hull's edges
    // do. A producer that shares the points out may go by it.
    std::size_t slowWork() const { return work_.slowPoints + work_.exactSides; }

    // The points kept, vertices and points waiting to be merged: what the hull's memory holds.
    std::size_t keptPoints() const { return ring_.size() + buffer_.size(); }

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
    static constexpr std::size_t NoEdge = std::size_t(-1);

    // The vertices about the gap, copied out of the ring for the tests on each new point.
    struct GapEnds {
        CurvePoint back, beforeBack, front, afterFront;
        bool joinedLast = false; // the last point joined at the gap
    };
    // The lowest of the leftmost vertices, where the search's fan and the perimeter's sum
    // start: it stays put while the gap moves.
    struct Lowest {
        std::size_t index = 0;
        CurvePoint point{};
    };
    // The perimeter's sum, run ahead as the hull grows so that perimeter() has little left to
    // add, with the sums after every SumCheckpoint edges to go back to when edges at the gap
    // change.
    struct RunningSum {
        std::size_t edges = 0;
        double partial = 0.0;
        std::vector<double> checkpoints;

        void restart()
        {
            edges = 0;
            partial = 0.0;
            checkpoints.clear();
        }
        // The edge after those summed, of the given length, joins the sum.
        void add(double length)
        {
            partial += length;
            if (++edges % SumCheckpoint == 0)
                checkpoints.push_back(partial);
        }
    };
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
    // What a curve that comes back near the same places, as curves of rational S do, finds
    // there again: the triangle that held its point there before, else the wedge of the fan
    // the search found there before, or one next to it.
    struct Place {
        KeptTriangle triangle;
        std::size_t wedge = 0; // 0: none yet
    };
    // Strictly inside it, a point is inside the hull: one distance, no side of any line. A
    // curve that wanders about inside a hull many steps across, as curves of S just off a
    // simple fraction do, mostly stays within it. Found after each merge, and again once the
    // hull has grown and as many points as it has vertices have been searched for.
    struct Disc {
        CurvePoint centre{};
        double radius2 = 0.0; // 0: none
        double reach2 = std::numeric_limits<double>::infinity();
        bool stale = true;
        std::size_t searchesSince = 0;

        // The distance from the disc's centre, squared.
        double fromCentre2(CurvePoint p) const
        {
            const double dx = p.x - centre.x, dy = p.y - centre.y;
            return dx * dx + dy * dy;
        }
    };
    // The tests that find most points inside before any search.
    struct InsideCaches {
        Disc disc;
        KeptTriangle lastTriangle; // held the point found inside last
        // Places are squares a 32nd of the hull's reach wide about the disc's centre, hashed;
        // kept once there is a disc.
        static constexpr std::size_t Places = 1024;
        std::vector<Place> places;
        double placeScale = 0.0; // places to a unit length
    };
    struct Work {
        std::size_t slowPoints = 0;
        std::size_t exactSides = 0;
    };

    bool inDisc(CurvePoint p) const
    {
        return shortcuts_.disc && inside_.disc.fromCentre2(p) < inside_.disc.radius2;
    }
    // A run of points joined the hull: the disc may grow, and the reach is unknown until then.
    void grownByRun()
    {
        inside_.disc.stale = true;
        inside_.disc.reach2 = std::numeric_limits<double>::infinity();
    }
    // A point joined the hull: the reach takes it in.
    void reachTo(CurvePoint p)
    {
        inside_.disc.reach2 =
            std::max(inside_.disc.reach2, inside_.disc.fromCentre2(p) * (1.0 + 0x1p-40));
    }
    bool inLastTriangle(CurvePoint p) const
    {
        return shortcuts_.lastTriangle && inside_.lastTriangle.holds(p);
    }
    Place &placeAt(CurvePoint p)
    {
        std::vector<Place> &places = inside_.places;
        if (places.empty())
            places.resize(InsideCaches::Places);
        const double u = (p.x - inside_.disc.centre.x) * inside_.placeScale;
        const double v = (p.y - inside_.disc.centre.y) * inside_.placeScale;
        if (!(std::abs(u) < 1e9 && std::abs(v) < 1e9))
            return places[0];
        const auto column = std::int64_t(std::floor(u)), row = std::int64_t(std::floor(v));
        return places[std::size_t(column * 73856093 ^ row * 19349663) % InsideCaches::Places];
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
        return Orientation(o, a, b, work_.exactSides);
    }
    bool joinAtGap(CurvePoint p, double fromPrevious);
    void joinSeeingGap(CurvePoint p, double fromPrevious);
    int extendAtBack(const double *x, const double *y, const double *fromPrevious, int count,
                     double least);
    int extendAtFront(const double *x, const double *y, const double *fromPrevious, int count,
                      double least);
    void findEnds();
    void edgeLengths(std::size_t first, int count, double *lengths) const;
    // A segment's length kept for the edge it became, if lengths are kept.
    double keptLength(double length) const
    {
        return shortcuts_.keptLengths ? length : std::numeric_limits<double>::quiet_NaN();
    }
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
    // Edges the sum may take: those from the lowest vertex up to the last.
    std::size_t summable() const { return ring_.size() - 1 - lowest_.index; }
    void limitSum();
    void sumAhead(std::size_t edges, std::size_t lag = 0);
    // beyond: the edge, from this vertex on, that a point found outside lies beyond, if found.
    bool insideHull(CurvePoint p, std::size_t &beyond);
    bool joinAtEdge(CurvePoint p, std::size_t edge, double fromPrevious);
    void moveGapBack();
    void moveGapOn();
    void addCandidate(CurvePoint p);
    void merge();
    void findDisc();
    std::vector<CurvePoint> ringVertices() const; // vertices() without merging first

    // After the given number of points.
#ifdef NDEBUG
    void checkRules(std::size_t = 1) {}
#else
    void checkRules(std::size_t points = 1);
    void checkWholeRing() const;
    bool containsExactly(CurvePoint p) const;
#endif
    // Points since the whole ring was checked; kept in every build, so that all share a layout.
    std::size_t pointsSinceWholeCheck_ = 0;

    HullShortcuts shortcuts_;
    // The vertices counter-clockwise, the gap between the last and the first.
    BlockRing<CurvePoint, 17> ring_; // blocks of 2 MB, huge pages after the first
    GapEnds gap_;
    Lowest lowest_;
    // The lengths of the edges from the first vertex on, as far as the hull grew at the front
    // along the curve (NaN for an edge that is no segment at hand): a curve turning clockwise
    // keeps them for the perimeter, whose sum it cannot run ahead.
    BlockRing<double, 18> frontLengths_;
    RunningSum sum_;
    InsideCaches inside_;
    std::vector<CurvePoint> buffer_; // points outside the ring, waiting for a merge
    CurvePoint previous_{0.0, 0.0};
    mutable Work work_; // counted by side(), which is const
};

} // namespace curlicue
