#include "core/mapofs.h"

#include "core/curvedrawing.h"
#include "core/framepool.h"
#include "core/request.h"
#include "engine/exactmath/exactmath.h"
#include "engine/stats/statsreport.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

using namespace curlicue;

namespace {

constexpr MapMeasureEntry Entries[] = {
    {"temperature", "temperature", MapMeasure::Temperature},
    {"hull", "convex hull perimeter", MapMeasure::HullPerimeter},
    {"extent", "extent (bounding box diagonal)", MapMeasure::Extent},
};

// Room for the labels: left of the plot for the values', below it for S's.
constexpr double LeftRoom = 70, RightRoom = 16, TopRoom = 16, BottomRoom = 40;
constexpr int TicksWanted = 6;

// A label's text: at most six significant digits, so that ticks read as written.
std::string labelOf(double value)
{
    if (value == 0)
        return "0";
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
    return std::string(text, written.ptr);
}

// Ticks at 1, 2 or 5 times a power of ten, about TicksWanted of them across [low, high].
std::vector<double> ticksOf(double low, double high)
{
    std::vector<double> ticks;
    const double span = high - low;
    if (!(span > 0) || !std::isfinite(span))
        return {low};
    const double rough = span / TicksWanted;
    const double power = exactmath::Pow(10, std::floor(exactmath::Log(rough) / exactmath::Log(10)));
    double step = power;
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (power * factor >= rough) {
            step = power * factor;
            break;
        }
    // A tick on an end stays, whatever the rounding of k step.
    const double slack = span * 1e-9;
    for (double k = std::ceil((low - slack) / step); k * step <= high + slack && ticks.size() < 50;
         ++k)
        ticks.push_back(k * step);
    return ticks;
}

std::string number(double value)
{
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    return std::string(text, written.ptr);
}

std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text)
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    return out;
}

} // namespace

std::span<const MapMeasureEntry> MapMeasures()
{
    return Entries;
}

std::vector<std::string> MapMeasureNames()
{
    std::vector<std::string> names;
    for (const MapMeasureEntry &entry : Entries)
        names.emplace_back(entry.name);
    return names;
}

const MapMeasureEntry &EntryOf(MapMeasure measure)
{
    for (const MapMeasureEntry &entry : Entries)
        if (entry.measure == measure)
            return entry;
    return Entries[0];
}

std::optional<double> MeasureOf(const CurveMeasures &measures, MapMeasure measure)
{
    switch (measure) {
    case MapMeasure::Temperature:
        return measures.temperature;
    case MapMeasure::HullPerimeter:
        return measures.hullPerimeter;
    case MapMeasure::Extent:
        break;
    }
    if (measures.box.empty)
        return 0.0;
    return exactmath::Hypot(measures.box.maxX - measures.box.minX,
                            measures.box.maxY - measures.box.minY);
}

MapOfS measureMapOfS(const RenderOptions &options, const NumberFormat &format, MapMeasure measure,
                     Progress &progress)
{
    const DrawRequest request = readRequest(options, format);
    const Sweep &sweep = *options.sweep;
    MapOfS map;
    map.measure = measure;
    // Each frame on one core, the frames on all of them, as the sweep's table is measured. Here
    // rather than through the sweep's own frames: compiled there, the statistics' per-segment
    // work is not inlined into the drawing loop, and a map took a fifth longer.
    FramePool<CurveMeasures> pool(sweep.frames, [&](std::int32_t frame) {
        CancelCheck check(progress, Phase::Frame, SegmentsPerCheck);
        const CurveDrawing drawing{sweep.S(frame), request.N, OriginMapping{}, true, Cores::One};
        NoSurface nothing;
        try {
            return *drawCurve(drawing, nothing, &check).measures;
        } catch (const ArithmeticError &error) {
            throw std::runtime_error("frame " + std::to_string(frame) + " (S = "
                                     + roundTripText(sweep.S(frame)) + "): " + error.what());
        }
    });
    progress.phase(Phase::Frames, sweep.frames, 1);
    for (std::int32_t frame = 0; frame < sweep.frames; ++frame) {
        const CurveMeasures measures = pool.take();
        map.S.push_back(sweep.S(frame));
        map.values.push_back(MeasureOf(measures, measure));
        progress.step();
    }
    return map;
}

double MapPlot::x(double S) const
{
    return toS > fromS ? left + (S - fromS) / (toS - fromS) * (right - left) : (left + right) / 2;
}

double MapPlot::y(double value) const
{
    return high > low ? bottom - (value - low) / (high - low) * (bottom - top) : (top + bottom) / 2;
}

double MapPlot::sAt(double px) const
{
    return fromS + std::clamp((px - left) / (right - left), 0.0, 1.0) * (toS - fromS);
}

MapPlot PlotOf(const MapOfS &map, int width, int height)
{
    MapPlot plot{LeftRoom,
                 TopRoom,
                 std::max(width - RightRoom, LeftRoom + 1),
                 std::max(height - BottomRoom, TopRoom + 1),
                 0,
                 1,
                 0,
                 1,
                 {},
                 {},
                 "S",
                 EntryOf(map.measure).label,
                 {}};
    if (!map.S.empty()) {
        plot.fromS = std::min(map.S.front(), map.S.back());
        plot.toS = std::max(map.S.front(), map.S.back());
    }
    bool any = false;
    for (const std::optional<double> &value : map.values)
        if (value && std::isfinite(*value)) {
            plot.low = any ? std::min(plot.low, *value) : *value;
            plot.high = any ? std::max(plot.high, *value) : *value;
            any = true;
        }
    plot.low = std::min(plot.low, 0.0); // measures start from nothing
    if (!(plot.high > plot.low))
        plot.high = plot.low + 1;
    for (const double tick : ticksOf(plot.fromS, plot.toS))
        plot.xTicks.push_back({plot.x(tick), labelOf(tick)});
    for (const double tick : ticksOf(plot.low, plot.high))
        plot.yTicks.push_back({plot.y(tick), labelOf(tick)});
    std::vector<std::pair<double, double>> run;
    for (std::size_t i = 0; i < map.S.size(); ++i) {
        if (map.values[i] && std::isfinite(*map.values[i])) {
            run.emplace_back(plot.x(map.S[i]), plot.y(*map.values[i]));
        } else if (!run.empty()) {
            plot.runs.push_back(std::move(run));
            run.clear();
        }
    }
    if (!run.empty())
        plot.runs.push_back(std::move(run));
    return plot;
}

std::string MapSvg(const MapOfS &map, int width, int height)
{
    const MapPlot plot = PlotOf(map, width, height);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\""
                      + std::to_string(width) + "\" height=\"" + std::to_string(height)
                      + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height)
                      + "\" font-family=\"sans-serif\" font-size=\"11\">\n"
                      + "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    const auto line = [&svg](double x1, double y1, double x2, double y2, const char *colour) {
        svg += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2)
               + "\" y2=\"" + number(y2) + "\" stroke=\"" + colour + "\"/>\n";
    };
    for (const PlotTick &tick : plot.xTicks) {
        line(tick.at, plot.top, tick.at, plot.bottom, "#e0e0e0");
        svg += "<text x=\"" + number(tick.at) + "\" y=\"" + number(plot.bottom + 14)
               + "\" text-anchor=\"middle\">" + escaped(tick.label) + "</text>\n";
    }
    for (const PlotTick &tick : plot.yTicks) {
        line(plot.left, tick.at, plot.right, tick.at, "#e0e0e0");
        svg += "<text x=\"" + number(plot.left - 4) + "\" y=\"" + number(tick.at + 4)
               + "\" text-anchor=\"end\">" + escaped(tick.label) + "</text>\n";
    }
    svg += "<rect x=\"" + number(plot.left) + "\" y=\"" + number(plot.top) + "\" width=\""
           + number(plot.right - plot.left) + "\" height=\"" + number(plot.bottom - plot.top)
           + "\" fill=\"none\" stroke=\"#000000\"/>\n";
    svg += "<text x=\"" + number((plot.left + plot.right) / 2) + "\" y=\""
           + number(plot.bottom + 32) + "\" text-anchor=\"middle\">" + escaped(plot.xTitle)
           + "</text>\n";
    svg += "<text transform=\"translate(14 " + number((plot.top + plot.bottom) / 2)
           + ") rotate(-90)\" text-anchor=\"middle\">" + escaped(plot.yTitle) + "</text>\n";
    for (const auto &run : plot.runs) {
        svg += "<polyline fill=\"none\" stroke=\"#d62728\" stroke-width=\"1.5\" points=\"";
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i > 0)
                svg += ' ';
            svg += number(run[i].first) + "," + number(run[i].second);
        }
        svg += "\"/>\n";
    }
    return svg + "</svg>\n";
}
