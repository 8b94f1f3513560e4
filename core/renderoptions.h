// What one run of the renderer draws and where it goes: the command line's options once read, or
// what the window's Save Animation asks for.
#pragma once

#include "core/mapmeasure.h"
#include "core/renderlimits.h"
#include "core/style/style.h"
#include "engine/curvedefaults.h"
#include "engine/scalemapping.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

enum class OutputKind { Png, Svg, Csv, Gif };

// --sweep FROM:TO:FRAMES: frame k of FRAMES draws S_k, FROM for the first frame, TO for the
// last, and (1 - t) * FROM + t * TO with t = k / (FRAMES - 1) between them.
struct Sweep {
    double from;
    double to;
    std::int32_t frames; // at least 2
    double S(std::int32_t frame) const;
};

// --sweep-view X1,Y1,SCALE1:X2,Y2,SCALE2:FRAMES, a zoom flight: frame k of FRAMES draws the view
// whose centre moves linearly and whose scale changes geometrically, with t = k / (FRAMES - 1):
// X = (1 - t) X1 + t X2, Y alike, SCALE = SCALE1 pow(SCALE2 / SCALE1, t), each a double
// operation as written and pow correctly rounded, so that every platform flies the same.
struct ViewFlight {
    curlicue::CurveView from, to;
    std::int32_t frames; // at least 2
    curlicue::CurveView view(std::int32_t frame) const;
    // The first frame whose view cannot be drawn exactly with N points at width x height, and
    // why (ViewDepthProblem's words); none where every frame can.
    std::optional<std::pair<std::int32_t, std::string>>
    inexactFrame(std::int32_t width, std::int32_t height, std::int32_t N) const;
};

// A file name with one printf-style integer field, %d, %5d or %05d (%% is a percent sign),
// written for one frame; its number is formatted here, never by printf itself.
struct FrameFileName {
    std::string before, after;
    int width = 0;
    bool zeros = false;
    std::string operator()(std::int32_t frame) const;
};

struct RenderOptions {
    // The frames of a sweep or a flight, 0 for a single picture.
    std::int32_t frames() const { return sweep ? sweep->frames : flight ? flight->frames : 0; }

    int preset = 0;
    std::optional<std::string> s;     // the preset's text when absent
    std::optional<Sweep> sweep;       // instead of s
    std::optional<ViewFlight> flight; // instead of a view, a fit or an origin
    std::optional<MapMeasure> map;    // --map: the sweep's measure against S, an SVG picture
    int fps = DefaultFps;             // frames per second of an animated GIF
    std::string points = curlicue::DefaultPointsText;
    std::string length = curlicue::DefaultLengthText;
    std::int32_t width = DefaultWidth;
    std::int32_t height = DefaultHeight;
    std::optional<std::pair<std::int32_t, std::int32_t>> origin;
    std::optional<curlicue::CurveView> view; // --view, its scale times --zoom
    bool fit = false;
    bool stats = false;
    std::optional<std::string> output;       // the path's bytes as given; "-" is standard output
    std::optional<OutputKind> format;        // --format
    OutputKind outputKind = OutputKind::Png; // --format, or else the output's extension
    std::optional<FrameFileName> frameFiles; // a sweep's numbered output files
    style::Style style;                      // the default: the plain one-bit picture
    // Not on the command line: a mapping of the window's own (a view), in place of the origin or
    // the fit, for the drawings and animations the window saves; and whether a FIFO without a
    // reader fails at once, as a window's output must, instead of waiting for one; and whether
    // the output is only counted (the bytes it would take, written nowhere), so that the window
    // can ask before a large drawing is written.
    std::optional<curlicue::ScaleMapping> mapping;
    bool failWithoutReader = false;
    bool countOutput = false;
};
