#include "engine/stats/curvestatistics.h"
#include "tests/rationalorientation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

using namespace curlicue;

namespace {

// The hull perimeter by brute force: every pair of points whose line leaves all others on
// one side is a hull edge.
double bruteForcePerimeter(const std::vector<CurvePoint> &points)
{
    double perimeter = 0;
    for (std::size_t i = 0; i < points.size(); ++i)
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const CurvePoint a = points[i], b = points[j];
            int left = 0, right = 0;
            bool between = true; // collinear points must lie between a and b
            for (const CurvePoint &p : points) {
                const double side = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                left += side > 0;
                right += side < 0;
                if (side == 0 && ((p.x - a.x) * (p.x - b.x) + (p.y - a.y) * (p.y - b.y)) > 0)
                    between = false;
            }
            if ((left == 0 || right == 0) && between)
                perimeter += exactmath::Hypot(b.x - a.x, b.y - a.y);
        }
    return perimeter;
}

TEST(StreamingConvexHull, MatchesBruteForceOnCloudsLargerThanOneMerge)
{
    std::mt19937 random(7);
    std::normal_distribution<double> coordinate(0.0, 100.0);
    for (int cloud = 0; cloud < 3; ++cloud) {
        std::vector<CurvePoint> points;
        StreamingConvexHull hull;
        for (int i = 0; i < 10000; ++i) {
            // Integer coordinates keep the brute force free of rounding doubts.
            const CurvePoint p{std::round(coordinate(random)), std::round(coordinate(random))};
            points.push_back(p);
            hull.add(p);
        }
        // The brute force is quadratic per pair: give it the hull's vertices and a sample.
        std::vector<CurvePoint> few(hull.vertices());
        few.insert(few.end(), points.begin(), points.begin() + 200);
        std::sort(few.begin(), few.end(), [](CurvePoint a, CurvePoint b) {
            return a.x < b.x || (a.x == b.x && a.y < b.y);
        });
        few.erase(std::unique(few.begin(), few.end(),
                              [](CurvePoint a, CurvePoint b) { return a.x == b.x && a.y == b.y; }),
                  few.end());
        EXPECT_DOUBLE_EQ(hull.perimeter(), bruteForcePerimeter(few));
        const std::vector<CurvePoint> v = hull.vertices();
        for (const CurvePoint &p : points) {
            for (std::size_t i = 0; i < v.size(); ++i) {
                const CurvePoint a = v[i], b = v[(i + 1) % v.size()];
                ASSERT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), 0);
            }
        }
    }
}

// The hull of all points at once by Andrew's monotone chain, deciding sides exactly, from the
// lowest of the leftmost vertices.
std::vector<CurvePoint> monotoneChain(std::vector<CurvePoint> points)
{
    const auto before = [](CurvePoint a, CurvePoint b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    };
    std::sort(points.begin(), points.end(), before);
    points.erase(std::unique(points.begin(), points.end(),
                             [](CurvePoint a, CurvePoint b) { return a.x == b.x && a.y == b.y; }),
                 points.end());
    std::vector<CurvePoint> hull;
    const auto push = [&hull](CurvePoint p, std::size_t keep) {
        while (hull.size() >= keep
               && rationalOrientation(hull[hull.size() - 2], hull.back(), p) <= 0)
            hull.pop_back();
        hull.push_back(p);
    };
    for (const CurvePoint &p : points)
        push(p, 2);
    const std::size_t lower = hull.size() + 1;
    for (std::size_t i = points.size() - 1; i-- > 0;)
        push(points[i], lower);
    hull.pop_back();
    return hull;
}

// Its perimeter, summed in the same order.
double monotoneChainPerimeter(const std::vector<CurvePoint> &points)
{
    const std::vector<CurvePoint> hull = monotoneChain(points);
    double perimeter = 0;
    for (std::size_t i = 0; i < hull.size(); ++i) {
        const CurvePoint a = hull[i], b = hull[(i + 1) % hull.size()];
        perimeter += exactmath::Hypot(b.x - a.x, b.y - a.y);
    }
    return perimeter;
}

// The hull's shortcuts all on, each off in turn, and all off: a wrong hull that one of them
// gives is found with that one off alone.
std::vector<std::pair<std::string, HullShortcuts>> shortcutChoices()
{
    std::vector<std::pair<std::string, HullShortcuts>> choices{{"every shortcut", {}}};
    HullShortcuts none;
    for (const HullShortcut &shortcut : EachHullShortcut) {
        HullShortcuts allBut;
        allBut.*shortcut.on = false;
        none.*shortcut.on = false;
        choices.push_back({std::string("all but ") + shortcut.name, allBut});
    }
    choices.push_back({"no shortcut", none});
    return choices;
}

// Curves whose hull grows at its gap turning either way, whose every point is a vertex, and
// which leave the hull and come back elsewhere, so that points also go through the merge; and
// curves of rational S, many of whose points lie on or a rounding error off the hull's edges,
// or come back near the same places period after period. With every choice of shortcuts.
TEST(StreamingConvexHull, GivesTheMonotoneChainsPerimeterOnCurves)
{
    const struct {
        double S;
        std::int32_t N;
    } curves[] = {{2.5e-13, 30000},
                  {-2.5e-13, 30000},
                  {1e-4, 60000},
                  {-3e-5, 60000},
                  {2.718281828459045, 200000},
                  {0.5 + 1e-7, 30000},
                  {0.3333333, 50000},
                  {1.41421356237309, 100000},
                  {6.0 / 7, 300000},
                  {0.5, 30000},
                  {0.25, 30000},
                  {0.1, 30000},
                  {0.0625, 100000},
                  {123.456, 60000}};
    const auto choices = shortcutChoices();
    constexpr std::size_t Run = 2048;
    for (const auto &curve : curves) {
        CurlicueGenerator generator(curve.S, curve.N);
        std::vector<CurvePoint> points;
        std::vector<double> x, y, lengths;
        CurvePoint a, b;
        while (generator.Next(a, b)) {
            if (points.empty())
                points.push_back(a);
            points.push_back(b);
            x.push_back(b.x);
            y.push_back(b.y);
            lengths.push_back(CurveStatistics::SegmentLength(a, b));
        }
        const std::uint64_t expected = std::bit_cast<std::uint64_t>(monotoneChainPerimeter(points));
        // The perimeter asked for on the way, after some of the runs, which the hull sums
        // ahead as it grows.
        const auto askedAfter = [](std::size_t first) { return first / Run % 5 == 2; };
        std::vector<std::uint64_t> onTheWay;
        for (std::size_t first = 0; first < x.size(); first += Run) {
            if (askedAfter(first)) {
                const std::size_t end = std::min(first + Run, x.size()) + 1;
                onTheWay.push_back(std::bit_cast<std::uint64_t>(monotoneChainPerimeter(
                    {points.begin(), points.begin() + std::ptrdiff_t(end)})));
            }
        }
        for (const auto &[choice, shortcuts] : choices) {
            // Point by point; in runs, as the two-core generator gives them; and in runs with
            // the perimeter asked for on the way. Other choices than every shortcut only the
            // last way, which takes every path the other two take.
            const bool allWays = &choice == &choices[0].first;
            CurveStatistics oneByOne(shortcuts), inRuns(shortcuts), askedOnTheWay(shortcuts);
            if (allWays) {
                oneByOne.addPoint(points[0]);
                for (std::size_t i = 0; i < x.size(); ++i)
                    oneByOne.addPoint({x[i], y[i]}, lengths[i]);
                inRuns.addPoint(points[0]);
            }
            askedOnTheWay.addPoint(points[0]);
            auto wayPoint = onTheWay.begin();
            for (std::size_t first = 0; first < x.size(); first += Run) {
                const int count = int(std::min(Run, x.size() - first));
                const CurvePoint start =
                    first == 0 ? points[0] : CurvePoint{x[first - 1], y[first - 1]};
                if (allWays)
                    inRuns.addPoints(start, &x[first], &y[first], &lengths[first], count);
                askedOnTheWay.addPoints(start, &x[first], &y[first], &lengths[first], count);
                if (askedAfter(first)) {
                    ASSERT_EQ(std::bit_cast<std::uint64_t>(askedOnTheWay.hull().perimeter()),
                              *wayPoint++)
                        << "S = " << curve.S << ", " << choice << ", after "
                        << first + std::size_t(count) + 1 << " points";
                }
            }
            for (CurveStatistics *statistics : {&oneByOne, &inRuns, &askedOnTheWay}) {
                if (allWays || statistics == &askedOnTheWay) {
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(statistics->hull().perimeter()),
                              expected)
                        << "S = " << curve.S << ", " << choice << ": "
                        << statistics->hull().perimeter();
                }
            }
        }
    }
}

// The perimeter, asked for after every run, of shapes whose hull grows vertex after vertex at
// either end of its gap for a long way, then loses many of the newest vertices at once, and
// grows again: the sum the hull keeps ahead must go back exactly as far.
TEST(StreamingConvexHull, SumsThePerimeterAheadAndGoesBack)
{
    const auto arc = [](std::vector<CurvePoint> &points, double radius, double from, double to,
                        int count) {
        for (int i = 0; i < count; ++i) {
            const double t = from + (to - from) * i / count;
            points.push_back({radius * std::cos(t), radius * std::sin(t)});
        }
    };
    const double pi = std::acos(-1.0);
    std::vector<std::vector<CurvePoint>> shapes(3);
    // Counter-clockwise along a quarter circle, a corner cut off the last 900 points (many
    // checkpoints back), on along a wider circle, and once more.
    arc(shapes[0], 1e4, -pi / 2, 0.0, 5000);
    shapes[0].push_back({1.3e4, -2e3});
    arc(shapes[0], 1.4e4, 0.0, pi / 2, 3000);
    shapes[0].push_back({2e3, 1.6e4});
    arc(shapes[0], 1.7e4, pi / 2, pi, 3000);
    // The same clockwise, mirrored.
    for (const CurvePoint p : shapes[0])
        shapes[1].push_back({p.x, -p.y});
    // A spiral outwards: each turn hides the one before, and the lowest vertex moves on.
    for (int i = 0; i < 20000; ++i) {
        const double t = i * 0.01;
        shapes[2].push_back({(100 + 3 * t) * std::cos(t), (100 + 3 * t) * std::sin(t)});
    }
    for (const std::vector<CurvePoint> &points : shapes) {
        std::vector<double> x, y, lengths;
        for (std::size_t i = 1; i < points.size(); ++i) {
            x.push_back(points[i].x);
            y.push_back(points[i].y);
            lengths.push_back(CurveStatistics::SegmentLength(points[i - 1], points[i]));
        }
        // In runs, and point by point.
        for (const bool runs : {true, false}) {
            CurveStatistics statistics;
            statistics.addPoint(points[0]);
            for (std::size_t first = 0; first < x.size(); first += 333) {
                const int count = int(std::min<std::size_t>(333, x.size() - first));
                if (runs) {
                    statistics.addPoints(points[first], &x[first], &y[first], &lengths[first],
                                         count);
                } else {
                    for (std::size_t i = first; i < first + std::size_t(count); ++i)
                        statistics.addPoint({x[i], y[i]}, lengths[i]);
                }
                const std::vector<CurvePoint> sofar(
                    points.begin(), points.begin() + std::ptrdiff_t(first + count + 1));
                ASSERT_EQ(std::bit_cast<std::uint64_t>(statistics.hull().perimeter()),
                          std::bit_cast<std::uint64_t>(monotoneChainPerimeter(sofar)))
                    << "shape " << &points - &shapes[0] << (runs ? " in runs" : " point by point")
                    << " after " << sofar.size() << " points";
            }
        }
    }
}

// A hull takes a point beyond an edge at once, its gap moved there, if it is small or the edge
// lies near the gap; which must keep the lengths it holds for edges and its perimeter's running
// sum right: arcs along a circle, either way round, poked just outside edges (all round a small
// arc; near either end of a long one, whose sum runs ahead), then grown on along the circle.
TEST(StreamingConvexHull, TakesPointsBeyondEdgesOfASmallHullOrNearTheGap)
{
    const double pi = std::acos(-1.0);
    for (const int arc : {40, 1500}) {
        for (const double turn : {1.0, -1.0}) {
            const auto onCircle = [turn](double t, double radius) {
                return CurvePoint{radius * std::cos(t), turn * radius * std::sin(t)};
            };
            std::vector<CurvePoint> points{onCircle(0, 100)};
            CurveStatistics statistics;
            statistics.addPoint(points[0]);
            const auto add = [&](CurvePoint p) {
                statistics.addPoint(p, CurveStatistics::SegmentLength(points.back(), p));
                points.push_back(p);
            };
            const auto check = [&](const char *after) {
                ASSERT_EQ(std::bit_cast<std::uint64_t>(statistics.hull().perimeter()),
                          std::bit_cast<std::uint64_t>(monotoneChainPerimeter(points)))
                    << arc << " points turning " << turn << ", after " << after << ", "
                    << points.size() << " points";
            };
            // A ring of three from the start, so that the arc joins it point by point.
            for (int i = 1; i < arc; ++i) {
                add(onCircle(1.5 * pi * i / arc, 100));
                if (i == 2)
                    check("three points");
            }
            check("the arc");
            // Beyond the middle of an edge, no vertex hidden (the edge's sagitta is about
            // 12 / arc^2), or far enough to hide a few: in no order, all round a small arc,
            // the last and first 24 edges of a long one.
            const double beyond = 100 + 50.0 / (double(arc) * arc);
            for (int poke = 0; poke < 40; ++poke) {
                const int near = poke * 7 % 24;
                const int edge = arc == 40 ? poke * 17 % 39 : poke % 2 == 0 ? near : arc - 2 - near;
                const double t = 1.5 * pi * (edge + 0.5) / arc;
                add(onCircle(t, edge % 3 == 0 ? beyond : 100 + 100.0 / arc));
                check("a poke");
            }
            for (int i = 0; i <= 20; ++i)
                add(onCircle(1.5 * pi + 0.5 * pi * i / 20, 100));
            check("growing on");
        }
    }
}

// Points inside the hull are mostly found so by a disc inside it, which touches the edge
// nearest its centre. Points a rounding error beyond that edge, where the disc comes closest,
// must still join the hull: half discs, whose straight edge is the nearest, on an axis, where
// points can lie 10^-20 beyond it; turned by quarter turns, which are exact.
TEST(StreamingConvexHull, KeepsPointsJustBeyondTheEdgeNearestItsInside)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    const double pi = std::acos(-1.0);
    for (int shape = 0; shape < 200; ++shape) {
        const double radius = 0.5 + 4 * unit(random);
        const int arc = 8 + shape % 30;
        std::vector<CurvePoint> vertices{{-radius, 0.0}, {radius, 0.0}};
        for (int i = 1; i < arc; ++i) {
            const double t = pi * (i + 0.8 * unit(random) - 0.4) / arc;
            vertices.push_back({radius * std::cos(t), radius * std::sin(t)});
        }
        // Where the disc's centre is, the polygon's centroid, give or take rounding errors;
        // and points about its foot on the edge.
        double area = 0, sumX = 0, sumY = 0;
        for (std::size_t i = 0; i < vertices.size(); ++i) {
            const CurvePoint a = vertices[i], b = vertices[(i + 1) % vertices.size()];
            const double twice = a.x * b.y - a.y * b.x;
            area += twice;
            sumX += (a.x + b.x) * twice;
            sumY += (a.y + b.y) * twice;
        }
        const CurvePoint centre{sumX / (3 * area), sumY / (3 * area)};
        std::vector<CurvePoint> beyond;
        for (int k = -6; k <= 6; ++k)
            for (const double shift : {0.0, 1e-14, -3e-13})
                beyond.push_back({centre.x + shift, k * 1e-20});
        const auto turned = [quarter = shape % 4](CurvePoint p) {
            for (int q = 0; q < quarter; ++q)
                p = {-p.y, p.x};
            return p;
        };

        StreamingConvexHull hull;
        std::vector<CurvePoint> points;
        const auto add = [&](CurvePoint p) {
            points.push_back(turned(p));
            hull.add(points.back());
        };
        for (const CurvePoint &v : vertices)
            add(v);
        // Points well inside, enough for a merge and a search each, so that the disc is there.
        for (int i = 0; i < 2500; ++i) {
            const CurvePoint v = vertices[std::size_t(i) % vertices.size()];
            const double s = 0.9 * unit(random);
            add({centre.x + (v.x - centre.x) * s, centre.y + (v.y - centre.y) * s});
        }
        for (const CurvePoint &p : beyond)
            add(p);
        const std::vector<CurvePoint> expected = monotoneChain(points), found = hull.vertices();
        ASSERT_EQ(found.size(), expected.size()) << "shape " << shape;
        for (std::size_t i = 0; i < found.size(); ++i)
            ASSERT_TRUE(found[i].x == expected[i].x && found[i].y == expected[i].y)
                << "shape " << shape << ", vertex " << i;
    }
}

// The two-core generator takes a hull with many slow points in a run for a busy one and shares
// the points out, which for a hull of millions of vertices costs a merge of them all at the
// end: a curve that grows its hull at the gap has hardly any, from its first point on (the
// first points, which make the first ring, are none).
TEST(StreamingConvexHull, CountsHardlyAnySlowWorkWhereTheCurveGrowsItsHullAtTheGap)
{
    for (const double S : {2.5e-13, -2.5e-13}) {
        CurlicueGenerator generator(S, 20000);
        CurveStatistics statistics;
        CurvePoint a, b;
        while (generator.Next(a, b))
            statistics.add(a, b);
        EXPECT_LT(statistics.hull().slowWork(), 8u) << "S = " << S;
    }
}

TEST(StreamingConvexHull, DegenerateInputs)
{
    StreamingConvexHull none;
    EXPECT_EQ(none.perimeter(), 0);
    StreamingConvexHull line;
    for (int i = 0; i <= 10000; ++i)
        line.add({double(i), 2.0 * i});
    EXPECT_DOUBLE_EQ(line.perimeter(), 2 * std::hypot(10000.0, 20000.0));
    EXPECT_EQ(line.vertices().size(), 2u);
}

// Points formed from their steps and measured many at once have the sums, the lengths and the
// total of points formed and measured one by one, bit for bit (which NaN a sum gives depends on
// the order of its operands, so any NaN stands for any): along curves, and across every range
// of sizes, ratios and signs, where the library's own cases take over; four lengths at a time
// where the processor can, and two, and runs of every length up to a few blocks.
TEST(CurveStatistics, AddsStepsManyAtOnceAsOneByOne)
{
    const auto same = [](double a, double b) {
        return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)
               || (std::isnan(a) && std::isnan(b));
    };
    std::mt19937_64 random(11);
    std::uniform_real_distribution<double> angle(-4.0, 4.0);
    std::uniform_int_distribution<int> exponent(-1100, 1100);
    const double specials[] = {0.0,
                               -0.0,
                               1e-310,
                               0x1p511,
                               0x1p-459,
                               1e308,
                               std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    for (int run = 0; run < 260; ++run) {
        const std::size_t count = run < 60 ? std::size_t(run) : 1001 - std::size_t(run % 2);
        std::vector<double> dx(count), dy(count);
        for (std::size_t i = 0; i < count; ++i) {
            if (run % 4 < 2) { // a curve's unit steps
                const double a = angle(random);
                dx[i] = std::cos(a);
                dy[i] = std::sin(a);
            } else { // anything, now and then a special value
                dx[i] = std::ldexp(angle(random), exponent(random) % (run % 7 == 1 ? 1100 : 60));
                dy[i] = std::ldexp(angle(random), exponent(random) % (run % 7 == 1 ? 1100 : 60));
                if (random() % 50 == 0)
                    (random() % 2 ? dx : dy)[i] = specials[random() % std::size(specials)];
            }
        }
        const CurvePoint start{run % 3 == 0 ? 0.0 : 1e6, -3.5};
        for (const bool inPairs : {false, true}) {
            CurveStatistics many, one;
            many.addSegment(2.5); // measured before
            one.addSegment(2.5);
            std::vector<double> x(count), y(count), lengths(count);
            if (inPairs)
                many.addStepsTwoAtATime(start, dx.data(), dy.data(), int(count), x.data(), y.data(),
                                        lengths.data());
            else
                many.addSteps(start, dx.data(), dy.data(), int(count), x.data(), y.data(),
                              lengths.data());
            CurvePoint last = start;
            for (std::size_t i = 0; i < count; ++i) {
                const CurvePoint next{dx[i] + last.x, dy[i] + last.y};
                const double expected = CurveStatistics::SegmentLength(last, next);
                one.addSegment(expected);
                ASSERT_TRUE(same(x[i], next.x) && same(y[i], next.y) && same(lengths[i], expected))
                    << "run " << run << (inPairs ? " in pairs" : "") << ", segment " << i << ": "
                    << lengths[i] << " for " << expected;
                last = next;
            }
            const CurveMeasures fromMany = many.result(), fromOne = one.result();
            EXPECT_EQ(fromMany.segments, fromOne.segments);
            EXPECT_TRUE(same(fromMany.length, fromOne.length)) << "run " << run;
        }
    }
}

std::optional<double> temperatureOf(double S, std::int32_t N, CurveMeasures *out = nullptr)
{
    CurveStatistics statistics;
    CurlicueGenerator generator(S, N);
    CurvePoint a, b;
    while (generator.Next(a, b))
        statistics.add(a, b);
    const CurveMeasures measures = statistics.result();
    if (out)
        *out = measures;
    return measures.temperature;
}

TEST(CurveStatistics, MeasuresLengthBoxHullAndTemperature)
{
    CurveMeasures straight;
    EXPECT_EQ(temperatureOf(1.0, 1000, &straight), 0.0);
    EXPECT_EQ(straight.segments, 1000);
    EXPECT_EQ(straight.length, 1000.0);
    EXPECT_EQ(straight.hullPerimeter, 2000.0);
    EXPECT_EQ(straight.box.maxX, 1000.0);

    // S = 1/2 runs back and forth between 0 and 2: a bounded path, hot as it grows longer.
    CurveMeasures bounded;
    const double t = *temperatureOf(0.5, 1000, &bounded);
    EXPECT_NEAR(bounded.hullPerimeter, 4.0, 1e-9);
    EXPECT_NEAR(t, 1 / std::log(2000.0 / 1996.0), 1e-6);
    EXPECT_GT(*temperatureOf(0.5, 100000), 10 * t);

    EXPECT_FALSE(temperatureOf(3.14159265358979, 0));
}

} // namespace
