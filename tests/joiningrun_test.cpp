#include "engine/stats/joiningrun.h"
#include "tests/rationalorientation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using namespace curlicue;

namespace {

// The reference: point by point, each joins if it lies beyond the gap's edge, turns left from
// the two vertices before it, and leaves the first vertex a corner.
int joinedOneByOne(const std::vector<CurvePoint> &run, int count, GapCorner corner)
{
    for (int j = 0; j < count; ++j) {
        const CurvePoint p = run[std::size_t(j)];
        if (rationalOrientation(corner.last, corner.first, p) >= 0
            || rationalOrientation(corner.beforeLast, corner.last, p) <= 0
            || rationalOrientation(p, corner.first, corner.afterFirst) <= 0)
            return j;
        corner.beforeLast = corner.last;
        corner.last = p;
    }
    return count;
}

CurvePoint mirrored(CurvePoint p)
{
    return {p.x, -p.y};
}

// Points along a spiral counter-clockwise, turns points a turn, the radius growing by growth a
// turn, with a little noise, from the angle start on; with a bump outwards (or inwards) after
// 500 points and a few more as start has, whose flanks turn right.
std::vector<CurvePoint> spiral(int count, double turn, double growth, double noise, double bump,
                               double start, std::mt19937_64 &random)
{
    std::uniform_real_distribution<double> wobble(-noise, noise);
    std::vector<CurvePoint> points;
    const double pi = std::acos(-1.0);
    for (int i = 0; i < count; ++i) {
        const double angle = start + 2 * pi * i / turn;
        const int at = 500 + int(start);
        const double bulge = i >= at && i < at + 40 ? bump * std::sin(pi * (i - at) / 40) : 0.0;
        const double radius = 100 * (1 + growth * i / turn) * (1 + bulge) + wobble(random);
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

} // namespace

// Spirals that wind round many times within one run, tight and loose, outwards and inwards,
// smooth, noisy enough to turn right now and then, or turning right for a stretch; the hull before
// them the spiral's own first four points. Every prefix length that ends a block of the search and
// a few between, and the mirror image, which must join as many.
TEST(JoiningRun, JoinsAsManyAsPointByPoint)
{
    std::mt19937_64 random(7);
    const struct {
        double turn, growth, noise, bump = 0;
    } spirals[] = {{50, 0.01, 0},        {50, 0.5, 0},     {7, 3, 0},        {400, 0.001, 0},
                   {50, -0.01, 0},       {50, 0.01, 1e-3}, {20, 0.2, 0.5},   {1e6, 0, 0},
                   {3.5, 0.01, 0},       {50, 1e-12, 0},   {200, 0.01, 0.2}, {2000, 0.01, 0, 0.3},
                   {2000, 0.01, 0, -0.3}};
    int sawStop = 0, sawWhole = 0;
    for (const auto &shape : spirals) {
        for (double start : {0.0, 1.0, 2.5, 4.0}) {
            const std::vector<CurvePoint> points =
                spiral(3000, shape.turn, shape.growth, shape.noise, shape.bump, start, random);
            const GapCorner corner{points[2], points[3], points[0], points[1]};
            if (rationalOrientation(points[0], points[1], points[2]) <= 0
                || rationalOrientation(points[1], points[2], points[3]) <= 0
                || rationalOrientation(points[2], points[3], points[0]) <= 0
                || rationalOrientation(points[3], points[0], points[1]) <= 0)
                continue; // no convex hull to start from
            const std::vector<CurvePoint> run(points.begin() + 4, points.end());
            std::vector<double> x, y, negatedY;
            for (const CurvePoint p : run) {
                x.push_back(p.x);
                y.push_back(p.y);
                negatedY.push_back(-p.y);
            }
            const GapCorner inMirror{mirrored(corner.beforeLast), mirrored(corner.last),
                                     mirrored(corner.first), mirrored(corner.afterFirst)};
            for (int count : {1, 2, 3, 4, 7, 8, 15, 16, 100, 255, 256, 257, 511, 1000, 2996}) {
                const int expected = joinedOneByOne(run, count, corner);
                EXPECT_EQ(CountJoiningRun(x.data(), y.data(), count, corner, false), expected)
                    << "turn " << shape.turn << ", growth " << shape.growth << ", noise "
                    << shape.noise << ", from " << start << ", " << count << " points";
                EXPECT_EQ(CountJoiningRun(x.data(), negatedY.data(), count, inMirror, true),
                          expected)
                    << "mirrored: turn " << shape.turn << ", growth " << shape.growth << ", from "
                    << start << ", " << count << " points";
                sawStop += expected > 0 && expected < count;
                sawWhole += expected == count;
            }
        }
    }
    // The cases exercise both ends of the search.
    EXPECT_GT(sawStop, 20);
    EXPECT_GT(sawWhole, 20);
}
