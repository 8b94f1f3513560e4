#include "core/sweep.h"

#include "core/curvedrawing.h"
#include "core/drawing.h"
#include "core/picture/gifencoder.h"
#include "core/style/indexedcolours.h"
#include "core/styledpicture.h"
#include "core/viewtext.h"
#include "engine/drawcommand.h"
#include "engine/stats/statsreport.h"
#include "engine/threadcount.h"

#include "core/framepool.h"

#include <cmath>
#include <optional>
#include <stdexcept>

using namespace curlicue;

namespace {

// What changes from frame to frame: S along a sweep, the view along a flight.
double frameS(const RenderOptions &options, const DrawRequest &request, std::int32_t frame)
{
    return options.sweep ? options.sweep->S(frame) : request.S;
}

// A frame named for its messages: its number, and its S or its view.
std::string frameName(const RenderOptions &options, std::int32_t frame)
{
    return "frame " + std::to_string(frame)
           + (options.flight ? " (view " + ViewText(options.flight->view(frame)) + ")"
                             : " (S = " + roundTripText(options.sweep->S(frame)) + ")");
}

template <typename Result, typename Render, typename Take>
void runFrames(const RenderOptions &options, Progress &progress, Phase phase, Render &&render,
               Take &&take)
{
    const std::int32_t frames = options.frames();
    FramePool<Result> pool(frames, [&](std::int32_t frame) {
        try {
            return render(frame);
        } catch (const ArithmeticError &error) {
            throw std::runtime_error(frameName(options, frame) + ": " + error.what());
        }
    });
    progress.phase(phase, frames, 1);
    for (std::int32_t frame = 0; frame < frames; ++frame) {
        Result result = pool.take();
        take(frame, result);
        progress.step();
    }
}

struct Frame {
    std::optional<BitRaster> picture;       // for the animation
    std::vector<unsigned char> indices;     // for a styled animation: its palette's, a byte a pixel
    std::optional<output::OutputFile> file; // its numbered file, finished
    CurveMeasures measures;
    BoundingBox<std::int64_t> pixels;
};

// The common fit: the union of every frame's extent.
ScaleMapping commonFit(const RenderOptions &options, const DrawRequest &request, Progress &progress)
{
    BoundingBox<double> extent;
    runFrames<BoundingBox<double>>(
        options, progress, Phase::Fitting,
        [&](std::int32_t frame) {
            BoundingBox<double> box;
            CancelCheck check(progress, Phase::Frame, SegmentsPerCheck);
            CurlicueGenerator generator(options.sweep->S(frame), request.N);
            ExtendByCurve(generator, box, [&check] { check.step(); });
            return box;
        },
        [&](std::int32_t, BoundingBox<double> &box) { extent.add(box); });
    return FitMappingOf(extent, options.width, options.height);
}

// A styled frame in the animation's colours, a byte a pixel.
std::vector<unsigned char> styledIndices(const style::StyledRaster &drawn,
                                         const style::IndexedColours &colours)
{
    const std::optional<style::DensityScaleMap> scale = drawn.ownScale();
    const std::size_t width = std::size_t(drawn.width());
    std::vector<unsigned char> row(width * std::size_t(drawn.layout().bytesPerPixel()));
    std::vector<unsigned char> indices(width * std::size_t(drawn.height()));
    for (std::int32_t y = 0; y < drawn.height(); ++y) {
        drawn.row(y, row.data(), scale ? &*scale : nullptr);
        colours.indexRow(row.data(), drawn.width(), indices.data() + std::size_t(y) * width);
    }
    return indices;
}

// One frame, on a worker: drawn with the single-threaded generator (the frames themselves
// keep the cores busy), into its numbered file or its picture for the animation.
Frame renderFrame(const RenderOptions &options, const DrawRequest &request,
                  const PixelMapping &mapping, std::int32_t frame, const Progress &run,
                  const style::IndexedColours *colours)
{
    Frame result;
    CancelCheck check(run, Phase::Frame, SegmentsPerCheck);
    const CurveDrawing drawing{frameS(options, request, frame), request.N, mapping, options.stats,
                               Cores::One};
    const std::int32_t width = options.width, height = options.height;
    const bool styled = !options.style.isDefault();
    const bool picture =
        options.outputKind == OutputKind::Gif || options.outputKind == OutputKind::Png;
    CurveDrawn drawn;
    if (!options.output) {
        NoSurface nothing;
        drawn = drawCurve(drawing, nothing, &check);
    } else if (styled && picture) {
        style::StyledRaster raster =
            allocateStyledPicture(options.style, width, height, 0, height, request.N);
        drawn = drawCurve(drawing, raster, &check);
        if (options.outputKind == OutputKind::Gif) {
            result.indices = styledIndices(raster, *colours);
        } else {
            output::OutputFile &file =
                result.file.emplace(openOutput(options, (*options.frameFiles)(frame)));
            writeStyledPng(raster, file);
            file.finish();
        }
    } else if (picture) {
        BitRaster &raster = result.picture.emplace(allocatePicture(width, height));
        raster.Prepare();
        drawn = drawCurve(drawing, raster, &check);
        if (options.outputKind == OutputKind::Png) {
            output::OutputFile &file =
                result.file.emplace(openOutput(options, (*options.frameFiles)(frame)));
            writePng(raster, file, nullptr);
            file.finish();
            result.picture.reset();
        }
    } else {
        // Lines streamed to SVG or CSV, measured on the way as a drawing measures.
        output::OutputFile &file =
            result.file.emplace(openOutput(options, (*options.frameFiles)(frame)));
        drawn = drawFromGenerator(drawing, [&](auto &source, const Measures &measures) {
            writeLines(source, mapping, options.outputKind, file, width, height, measures, &check,
                       options.style, request.N);
        });
        file.finish();
    }
    if (drawn.measures)
        result.measures = *drawn.measures;
    result.pixels = drawn.pixels;
    return result;
}

} // namespace

RenderResult renderSweep(const RenderOptions &options, const NumberFormat &format,
                         Progress &progress)
{
    // The points and the line length are checked and read as for one render; S comes from
    // the sweep, so its field is never missing.
    const DrawRequest request = readRequest(options, format);
    // What can fail before any long pass fails now: the pictures' memory, the outputs' target.
    const bool pictures =
        options.output
        && (options.outputKind == OutputKind::Gif || options.outputKind == OutputKind::Png);
    const int cores = WorkThreads();
    // Every frame in flight holds its picture: those the workers draw and those waiting their
    // turn, and the one being written; never more than the sweep has frames, and one.
    const int pictureCount =
        int(std::min<std::int64_t>(2 * cores + 1, std::int64_t(options.frames()) + 1));
    if (pictures)
        checkPictureMemory(options.width, options.height, pictureCount, options.style);
    RenderResult result;
    output::OutputFile *animationFile = nullptr;
    if (options.output && options.outputKind == OutputKind::Gif)
        animationFile = &result.files.emplace_back(openOutput(options, *options.output));
    else if (options.frameFiles)
        output::checkOutputFolder((*options.frameFiles)(0));

    // A flight's views, each checked before any frame is drawn.
    if (options.flight)
        if (const auto inexact =
                options.flight->inexactFrame(options.width, options.height, request.N))
            throw std::runtime_error(frameName(options, inexact->first) + ": " + inexact->second);
    PixelMapping common;
    if (!options.flight)
        common = options.fit ? PixelMapping(commonFit(options, request, progress))
                             : placementOf(options, request);
    const auto mappingOf = [&](std::int32_t frame) -> PixelMapping {
        if (!options.flight)
            return common;
        return MappingOf(options.flight->view(frame), options.width, options.height);
    };

    std::optional<picture::AnimatedGif> animation;
    std::optional<style::IndexedColours> colours;
    if (animationFile) {
        const auto sink = [&](std::string_view bytes) { animationFile->write(bytes); };
        if (options.style.isDefault()) {
            animation.emplace(options.width, options.height, White, Red, options.fps, sink);
        } else {
            // One palette for every frame, from the style.
            colours.emplace(options.style);
            animation.emplace(options.width, options.height, colours->palette(),
                              colours->transparentIndex(), options.fps, sink);
        }
    }
    if (options.stats)
        result.statistics = statisticsTableHeader();
    try {
        runFrames<Frame>(
            options, progress, Phase::Frames,
            [&](std::int32_t frame) {
                return renderFrame(options, request, mappingOf(frame), frame, progress,
                                   colours ? &*colours : nullptr);
            },
            [&](std::int32_t frame, Frame &drawn) {
                if (animation && drawn.picture)
                    animation->addFrame([&](std::int32_t y) { return drawn.picture->Row(y); });
                else if (animation)
                    animation->addIndexedFrame([&](std::int32_t y) {
                        return drawn.indices.data() + std::size_t(y) * std::size_t(options.width);
                    });
                if (drawn.file)
                    result.files.push_back(std::move(*drawn.file));
                if (options.stats)
                    result.statistics += statisticsTableRow(frame, frameS(options, request, frame),
                                                            drawn.measures, drawn.pixels);
            });
    } catch (const WorkCancelled &) {
        throw; // a cancelled run leaves nothing
    } catch (...) {
        // The numbered files of the frames drawn before a failed one stay, as a run of single
        // renders would leave them; the animation and the table are not written.
        if (options.frameFiles)
            for (output::OutputFile &file : result.files)
                file.publish();
        throw;
    }
    if (animation) {
        animation->finish();
        animationFile->finish();
    }
    return result;
}
