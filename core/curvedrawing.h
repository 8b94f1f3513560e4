// One drawing of a curve, the same wherever a curve is drawn into a picture: the window's
// drawings, its animation's frames, volutra-render's pictures and a sweep's frames. A request
// (the curve, its place, whether it is measured, the cores it takes) goes in; the curve goes
// onto a plain surface as one-bit lines, or into a style's raster, and its measures come out.
// The progress steps once a segment, and its checkpoints may end the drawing (WorkCancelled).
#pragma once

#include "core/drawing.h"
#include "core/styledpicture.h"
#include "engine/drawcommand.h"
#include "engine/generator.h"
#include "engine/pipelinedgenerator.h"
#include "engine/threadcount.h"

#include <optional>

struct CurveDrawing {
    double S = 0;
    std::int32_t N = 0;
    PixelMapping mapping;
    bool measure = false; // the statistics and the pixel box
    // Two: the work threads (CurveThreads(), StrokeThreads()): the pipeline for long curves and
    // wherever it measures, and a styled raster's strips drawn at once; One: the single-threaded
    // generator and drawing, for work that keeps the cores busy itself (a sweep's frames). Both
    // give the same curve and pixels to the bit.
    curlicue::Cores cores = curlicue::Cores::Two;
};

struct CurveDrawn {
    std::optional<curlicue::CurveMeasures> measures; // when measured
    curlicue::BoundingBox<std::int64_t> pixels;      // the pixel box, when measured
};

// A surface that keeps nothing: a curve measured without drawing.
struct NoSurface {
    void DrawLine(const curlicue::PixelLine &) {}
};

// The request's generator handed to draw(source, measures), measures being what the drawing
// must add segment by segment (no statistics where the generator measures itself); then the
// measures. For what streams a curve elsewhere than a picture: SVG and CSV files.
// threads: the pipeline's, where it runs.
template <typename Draw>
CurveDrawn drawFromGenerator(const CurveDrawing &drawing, Draw &&draw,
                             int threads = curlicue::CurveThreads())
{
    CurveDrawn drawn;
    std::optional<curlicue::CurveStatistics> statistics;
    if (drawing.measure)
        statistics.emplace();
    // The pixel box follows from the curve's box where no coordinate wraps round.
    const bool pixelsFollow = drawing.measure && pixelBoxFollowsModel(drawing.mapping, drawing.N);
    curlicue::BoundingBox<std::int64_t> *pixels =
        drawing.measure && !pixelsFollow ? &drawn.pixels : nullptr;
    if (drawing.cores == curlicue::Cores::Two
        && (drawing.measure || drawing.N >= curlicue::TwoCoresFrom)) {
        curlicue::PipelinedGenerator generator(drawing.S, drawing.N,
                                               statistics ? &*statistics : nullptr, threads);
        draw(generator, Measures{nullptr, pixels});
    } else {
        curlicue::CurlicueGenerator generator(drawing.S, drawing.N);
        draw(generator, Measures{statistics ? &*statistics : nullptr, pixels});
    }
    if (statistics) {
        drawn.measures = statistics->result();
        if (pixelsFollow)
            drawn.pixels = pixelBoxOf(drawn.measures->box, drawing.mapping);
    }
    return drawn;
}

// The curve's lines onto the surface (a DrawSurface, or anything with its DrawLine), which is
// ready for them. Throws ArithmeticError where the curve cannot be computed, the segments
// before it drawn.
template <typename Surface>
CurveDrawn drawCurve(const CurveDrawing &drawing, Surface &surface, Progress *progress)
{
    return drawFromGenerator(drawing, [&](auto &source, const Measures &measures) {
        drawLines(source, drawing.mapping, measures, progress,
                  [&surface](const curlicue::PixelLine &line) { surface.DrawLine(line); });
    });
}

// The curve into the style's raster, antialiased, in the pixel points before rounding.
inline CurveDrawn drawCurve(const CurveDrawing &drawing, style::StyledRaster &raster,
                            Progress *progress)
{
    return drawFromGenerator(
        drawing,
        [&](auto &source, const Measures &measures) {
            drawStyled(source, asFit(drawing.mapping), raster, measures, progress,
                       drawing.cores == curlicue::Cores::Two ? curlicue::StrokeThreads() : 1);
        },
        curlicue::StyledCurveThreads());
}
