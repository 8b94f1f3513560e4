#include "curvestatistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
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
                perimeter += std::hypot(b.x - a.x, b.y - a.y);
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
        for (const CurvePoint &p : points) {
            const auto &v = hull.vertices();
            for (std::size_t i = 0; i < v.size(); ++i) {
                const CurvePoint a = v[i], b = v[(i + 1) % v.size()];
                ASSERT_GE((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x), 0);
            }
        }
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
