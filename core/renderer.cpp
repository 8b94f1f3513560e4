/*
 * Carries out one run of the renderer: a map of S, a sweep of frames or a single picture. For a
 * single picture, render() reads the request, checks memory and opens the output, lets an optional
 * first pass over the curve find the mapping that fits it, and has drawInto() draw with that
 * mapping. Files made here are returned finished but not published, so putting them in place is
 * left to the caller.
 */
#include "core/renderer.h"

#include "core/curvedrawing.h"
#include "core/drawing.h"
#include "core/mapofs.h"
#include "core/styledpicture.h"
#include "core/sweep.h"
#include "engine/drawcommand.h"
#include "engine/pipelinedgenerator.h"
#include "engine/stats/statsreport.h"

#include <optional>
#include <stdexcept>
#include <vector>

using namespace curlicue;

namespace {

// A styled PNG, drawn by StyledRows.
bool styledPng(const RenderOptions &options)
{
    // Asked both by the fit, which then tries to keep the curve's points, and by drawInto(), which
    // hands them to StyledRows; the two must agree.
    return options.output && options.outputKind == OutputKind::Png && !options.style.isDefault();
}

// One render: the curve on two cores into the output the options name, measured when asked.
CurveDrawn drawInto(const RenderOptions &options, const DrawRequest &request,
                    const PixelMapping &mapping, Progress &progress, output::OutputFile *file,
                    std::vector<CurvePoint> kept)
{
    const std::int32_t width = options.width, height = options.height;
    if (file && styledPng(options)) {
        // Drawn band by band as the rows are written, the curve again for each band.
        std::optional<CurveStatistics> statistics;
        CurveDrawn drawn;
        if (options.stats)
            statistics.emplace();
        // rows holds pointers to statistics and drawn.pixels, so both are declared before it, and
        // the result is read only after the rows are written. kept may be empty, as it is without
        // a fit.
        StyledRows rows(options.style, request, asFit(mapping), width, height,
                        statistics ? &*statistics : nullptr, statistics ? &drawn.pixels : nullptr,
                        progress, 0, std::move(kept));
        writeStyledPng(rows, width, height, *file);
        file->finish();
        if (statistics)
            drawn.measures = statistics->result();
        return drawn;
    }
    const CurveDrawing drawing{request.S, request.N, mapping, options.stats, Cores::Two};
    progress.phase(Phase::Drawing, request.N, SegmentsPerCheck);
    CurveDrawn drawn;
    // Without an output the curve is still run, and whatever was measured is returned; there is no
    // file to finish.
    if (!file) {
        NoSurface nothing;
        return drawCurve(drawing, nothing, &progress);
    }
    if (options.outputKind == OutputKind::Png) {
        // A styled PNG has returned above, so the one-bit raster is enough here. It holds the
        // whole picture, which render() has checked against the available memory.
        BitRaster picture = allocatePicture(width, height);
        picture.Prepare();
        drawn = drawCurve(drawing, picture, &progress);
        writePng(picture, *file, &progress);
    } else {
        // The other output kinds are written as lines from the curve's source, so no raster is
        // allocated.
        drawn = drawFromGenerator(drawing, [&](auto &source, const Measures &measures) {
            writeLines(source, mapping, options.outputKind, *file, width, height, measures,
                       &progress, options.style, request.N);
        });
    }
    file->finish();
    return drawn;
}

// The map of S as an SVG picture: the sweep measured, then plotted.
RenderResult renderMap(const RenderOptions &options, const NumberFormat &format, Progress &progress)
{
    RenderResult result;
    // Opened before the sweep is measured, so a bad target fails at once. The reference stays
    // valid because nothing more is added to files.
    output::OutputFile &file = result.files.emplace_back(openOutput(options, *options.output));
    const MapOfS map = measureMapOfS(options, format, *options.map, progress);
    file.write(MapSvg(map, options.width, options.height));
    file.finish();
    return result;
}

} // namespace

RenderResult render(const RenderOptions &options, const NumberFormat &format, Progress &progress)
{
    // A map takes precedence over frames when both are asked for.
    if (options.map)
        return renderMap(options, format, progress);
    if (options.frames())
        return renderSweep(options, format, progress);
    const DrawRequest request = readRequest(options, format);
    // What can fail before any long pass fails now: the picture's memory, the output's target.
    if (options.output && options.outputKind == OutputKind::Png) {
        // The default style is held whole, so all of it must fit. A styled picture is drawn in
        // bands: rowsPerBand is called only for its exception when not even one row fits, and its
        // result is dropped.
        if (options.style.isDefault())
            checkPictureMemory(options.width, options.height);
        else
            rowsPerBand(options.style, options.width, options.height);
    }
    RenderResult result;
    if (options.output)
        result.files.push_back(openOutput(options, *options.output));

    // Stands unless a fit is asked for, which replaces it below.
    PixelMapping mapping = placementOf(options, request);
    std::vector<CurvePoint> kept; // a styled picture's curve, kept by the fit
    if (options.fit) {
        BoundingBox<double> extent;
        progress.phase(Phase::Fitting, request.N, SegmentsPerCheck);
        PipelinedGenerator generator(request.S, request.N);
        if (styledPng(options))
            kept = roomForPoints(request.N);
        // The capacity is tested, not the size, as no point has been stored yet. Without room the
        // fit only measures the extent and nothing is kept for drawing.
        if (kept.capacity() > 0) {
            Keeping<PipelinedGenerator> keeping{generator, kept};
            ExtendByCurve(keeping, extent, [&progress] { progress.step(); });
        } else {
            ExtendByCurve(generator, extent, [&progress] { progress.step(); });
        }
        mapping = FitMappingOf(extent, options.width, options.height);
    }
    // The file stays owned by result; drawInto borrows it, and a null pointer stands for no
    // output.
    const CurveDrawn drawn =
        drawInto(options, request, mapping, progress,
                 result.files.empty() ? nullptr : &result.files.front(), std::move(kept));
    if (drawn.measures)
        result.statistics = statisticsReport(*drawn.measures, drawn.pixels);
    return result;
}
