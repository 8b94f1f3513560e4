// Prints what each of the convex hull's shortcuts saves: the statistics of the benchmark's
// curves, measured on one core as the two-core generator hands them over (runs of 2048 points
// with their segments' lengths, the perimeter at the end), with every shortcut and with all
// but one. A ratio above 1 is the time the shortcut saves on that curve; one that saves
// nothing anywhere is not worth its code.
#include "bench/timing.h"

#include "engine/stats/curvestatistics.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace curlicue;
using namespace bench;

namespace {

constexpr int ShortcutRounds = 15; // the ratios of a few per cent stand out of the scatter

struct Points {
    CurvePoint first;
    std::vector<double> x, y, lengths;
};

Points curve(double S, std::int32_t count)
{
    Points points;
    CurlicueGenerator generator(S, count);
    CurvePoint a, b;
    while (generator.Next(a, b)) {
        if (points.x.empty())
            points.first = a;
        points.x.push_back(b.x);
        points.y.push_back(b.y);
        points.lengths.push_back(CurveStatistics::SegmentLength(a, b));
    }
    return points;
}

double perimeter(const Points &points, HullShortcuts shortcuts)
{
    constexpr std::size_t Run = 2048;
    CurveStatistics statistics(shortcuts);
    statistics.addPoint(points.first);
    for (std::size_t first = 0; first < points.x.size(); first += Run) {
        const std::size_t count = std::min(Run, points.x.size() - first);
        const CurvePoint start =
            first == 0 ? points.first : CurvePoint{points.x[first - 1], points.y[first - 1]};
        statistics.addPoints(start, &points.x[first], &points.y[first], &points.lengths[first],
                             int(count));
    }
    return statistics.hull().perimeter();
}

} // namespace

int main()
{
    const struct {
        const char *name;
        double S;
    } curves[] = {{"e", 2.718281828459045},
                  {"2.5e-13", 2.5e-13},
                  {"-2.5e-13", -2.5e-13},
                  {"0.25", 0.25},
                  {"0.75", 0.75},
                  {"123.456", 123.456},
                  {"0.5000001", 0.5000001},
                  {"sqrt 2", 1.4142135623730951},
                  // Curves of rational S drifting along: they come back near the same places
                  // every period (0.0625, 0.01), and 0.04 leaves many of its points just inside
                  // the end of a long hull it grows at.
                  {"0.0625", 0.0625},
                  {"0.01", 0.01},
                  {"0.04", 0.04}};
    constexpr std::int32_t Count = 2'000'000;
    std::vector<std::string> names;
    for (const HullShortcut &shortcut : EachHullShortcut)
        names.push_back(std::string("all but ") + shortcut.name);
    for (const auto &c : curves) {
        const Points points = curve(c.S, Count);
        std::vector<Variant> variants{{"every shortcut", [&] { perimeter(points, {}); }}};
        for (std::size_t k = 0; k < std::size(EachHullShortcut); ++k) {
            variants.push_back({names[k].c_str(), [&, k] {
                                    HullShortcuts allBut;
                                    allBut.*EachHullShortcut[k].on = false;
                                    perimeter(points, allBut);
                                }});
        }
        print((std::string("hull of S = ") + c.name + ", 2*10^6 points:").c_str(), variants, Count,
              ShortcutRounds);
    }
}
