#include "core/renderer.h"

#include "core/drawing.h"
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

// The curve from the generator into the output the options name, if any.
void drawOutput(const RenderOptions &options, PipelinedGenerator &generator, std::int32_t N,
                const PixelMapping &mapping, const Measures &measures, Progress &progress,
                output::OutputFile *file)
{
    if (!file)
        return drawLines(generator, mapping, measures, &progress, [](const PixelLine &) {});
    if (options.outputKind == OutputKind::Png) {
        const BitRaster picture =
            drawPicture(generator, mapping, options.width, options.height, measures, &progress);
        writePng(picture, *file, &progress);
    } else {
        writeLines(generator, mapping, options.outputKind, *file, options.width, options.height,
                   measures, &progress, options.style, N);
    }
    file->finish();
}

// A styled PNG, drawn by StyledRows.
bool styledPng(const RenderOptions &options)
{
    return options.output && options.outputKind == OutputKind::Png && !options.style.isDefault();
}

// One render: the curve on two cores into the output the options name, measured when asked.
void drawInto(const RenderOptions &options, const DrawRequest &request, const PixelMapping &mapping,
              CurveStatistics *statistics, BoundingBox<std::int64_t> *pixels, Progress &progress,
              output::OutputFile *file, std::vector<CurvePoint> kept)
{
    if (file && styledPng(options)) {
        // Drawn band by band as the rows are written, the curve again for each band.
        StyledRows rows(options.style, request, asFit(mapping), options.width, options.height,
                        statistics, pixels, progress, 0, std::move(kept));
        writeStyledPng(rows, options.width, options.height, *file);
        file->finish();
        return;
    }
    // The generator measures the curve itself, spreading the work over both cores; the pixel
    // box follows from the curve's box where it can.
    PipelinedGenerator generator(request.S, request.N, statistics);
    const bool pixelsFollow = pixels && pixelBoxFollowsModel(mapping, request.N);
    progress.phase("drawing", request.N, SegmentsPerCheck);
    drawOutput(options, generator, request.N, mapping, {nullptr, pixelsFollow ? nullptr : pixels},
               progress, file);
    if (pixelsFollow)
        *pixels = pixelBoxOf(statistics->box(), mapping);
}

} // namespace

RenderResult render(const RenderOptions &options, const NumberFormat &format, Progress &progress)
{
    if (options.sweep)
        return renderSweep(options, format, progress);
    const DrawRequest request = readRequest(options, format);
    // What can fail before any long pass fails now: the picture's memory, the output's target.
    if (options.output && options.outputKind == OutputKind::Png) {
        if (options.style.isDefault())
            checkPictureMemory(options.width, options.height);
        else
            rowsPerBand(options.style, options.width, options.height);
    }
    RenderResult result;
    if (options.output)
        result.files.push_back(openOutput(options, *options.output));

    PixelMapping mapping = placementOf(options, request);
    std::vector<CurvePoint> kept; // a styled picture's curve, kept by the fit
    if (options.fit) {
        BoundingBox<double> extent;
        progress.phase("fitting", request.N, SegmentsPerCheck);
        PipelinedGenerator generator(request.S, request.N);
        if (styledPng(options))
            kept = roomForPoints(request.N);
        if (kept.capacity() > 0) {
            Keeping<PipelinedGenerator> keeping{generator, kept};
            ExtendByCurve(keeping, extent, [&progress] { progress.step(); });
        } else {
            ExtendByCurve(generator, extent, [&progress] { progress.step(); });
        }
        mapping = FitMappingOf(extent, options.width, options.height);
    }
    std::optional<CurveStatistics> statistics;
    BoundingBox<std::int64_t> pixels;
    if (options.stats)
        statistics.emplace();
    drawInto(options, request, mapping, statistics ? &*statistics : nullptr,
             statistics ? &pixels : nullptr, progress,
             result.files.empty() ? nullptr : &result.files.front(), std::move(kept));
    if (statistics)
        result.statistics = statisticsReport(statistics->result(), pixels);
    return result;
}
