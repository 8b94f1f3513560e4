// The map of S: a measure of the curve (its temperature, its hull's perimeter or its extent)
// against S over a sweep's frames, from the same statistics --stats prints; laid out as a plot
// once, here, for the window's picture of it and for the SVG both it and volutra-render --map
// write.
#pragma once

#include "core/mapmeasure.h"
#include "core/progress.h"
#include "core/renderoptions.h"
#include "engine/numbertext.h"
#include "engine/stats/curvestatistics.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

struct MapMeasureEntry {
    const char *name;  // on the command line
    const char *label; // on the plot and in the window
    MapMeasure measure;
};
std::span<const MapMeasureEntry> MapMeasures();
std::vector<std::string> MapMeasureNames();
const MapMeasureEntry &EntryOf(MapMeasure measure);

// The measure of a curve: none for a temperature without a segment. The extent is the bounding
// box's diagonal.
std::optional<double> MeasureOf(const curlicue::CurveMeasures &measures, MapMeasure measure);

struct MapOfS {
    MapMeasure measure = MapMeasure::Temperature;
    std::vector<double> S;
    std::vector<std::optional<double>> values; // one for each S
};

// The options' sweep measured frame by frame on all cores, as --sweep --stats measures it; the
// progress may stop it. Throws as renderSweep does.
MapOfS measureMapOfS(const RenderOptions &options, const curlicue::NumberFormat &format,
                     MapMeasure measure, Progress &progress);

// A plot of the map in a width x height picture: the plotting area, each axis's range and ticks
// with their labels, and the points where the values are.
struct PlotTick {
    double at; // in the picture's pixels along its axis
    std::string label;
};
struct MapPlot {
    double left, top, right, bottom; // the plotting area
    double fromS, toS, low, high;    // what its sides stand for
    std::vector<PlotTick> xTicks, yTicks;
    std::string xTitle, yTitle;
    // The polyline's points, in runs broken where a value is missing.
    std::vector<std::vector<std::pair<double, double>>> runs;
    double x(double S) const;
    double y(double value) const;
    // The S a pixel column stands for.
    double sAt(double x) const;
};
MapPlot PlotOf(const MapOfS &map, int width, int height);

// The plot as an SVG document.
std::string MapSvg(const MapOfS &map, int width, int height);
