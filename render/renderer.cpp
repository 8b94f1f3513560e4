/*
 * Turns one set of options into a drawing, a statistics text or both. render() reads the option
 * texts into a DrawRequest, picks a mapping from curve points to pixels and hands both to
 * drawInto(), which opens the output, runs the curve through the chosen writer and commits the
 * file last. Passes over the curve go through streamCurve(), so generating, mapping and progress
 * steps stand in one place. With --fit the curve is generated twice: once for its extent, then
 * again to draw it with the scale found.
 */
#include "renderer.h"

#include "boundingbox.h"
#include "curvestatistics.h"
#include "curvestream.h"
#include "drawcommand.h"
#include "lineoutputs.h"
#include "outputfile.h"
#include "pipelinedgenerator.h"
#include "picturememory.h"
#include "pngencoder.h"
#include "progressbar.h"
#include "rastersurface.h"
#include "statsreport.h"
#include "textdrawview.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

using namespace curlicue;

namespace {

constexpr double FitMargin = 10;         // pixels
constexpr int SegmentsPerCheck = 1 << 18; // progress: a few milliseconds of drawing
constexpr int RowsPerCheck = 64;

// --fit: a real-valued scale and offset.
struct FitMapping {
    double scale = 1, offsetX = 0, offsetY = 0;
    void operator()(CurvePoint p, std::int32_t &X, std::int32_t &Y) const
    {
        // Curve y grows upwards and pixel rows count downwards, so x is added to its offset while
        // y is subtracted from its own.
        X = PixelCoordinate(scale * p.x + offsetX);
        Y = PixelCoordinate(offsetY - scale * p.y);
    }
};

// The curve's segments through the mapping into sink(start, end, line), one progress step each,
// measured into statistics when given.
template <typename Mapping, typename Sink>
void streamCurve(const DrawRequest &request, const Mapping &map, Sink &&sink,
                 ProgressBar &progress, const char *phase, CurveStatistics *statistics = nullptr)
{
    progress.phase(phase, request.N, SegmentsPerCheck);
    PipelinedGenerator generator(request.S, request.N, statistics);
    StreamPixelLines(generator, map,
                     [&](CurvePoint start, CurvePoint end, const PixelLine &line) {
                         sink(start, end, line);
                         progress.step();
                     });
}

// The first pass of --fit: the curve's extent, computed exactly as the drawing pass will.
FitMapping fitMapping(const DrawRequest &request, std::int32_t width, std::int32_t height,
                      ProgressBar &progress)
{
    BoundingBox<double> box;
    bool first = true;
    // Assigns no pixels: this pass takes the extent from the curve points alone, and its sink
    // ignores the line.
    const auto noPixels = [](CurvePoint, std::int32_t &, std::int32_t &) {};
    streamCurve(
        request, noPixels,
        [&](CurvePoint start, CurvePoint end, const PixelLine &) {
            if (first) // every later segment starts where the previous one ended
                box.add(start.x, start.y);
            first = false;
            box.add(end.x, end.y);
        },
        progress, "fitting");
    FitMapping mapping;
    // Without a single segment there is no extent to scale to, and the mapping keeps scale 1 and
    // offsets 0.
    if (box.empty)
        return mapping;
    // A quarter of the span at most, so that small pictures keep at least half of it for the
    // curve: a width of 21 gives 20 / 4 = 5 pixels, not 10, and leaves 10 to draw in.
    const double margin = std::min({FitMargin, (width - 1) / 4.0, (height - 1) / 4.0});
    const double extentX = box.maxX - box.minX, extentY = box.maxY - box.minY;
    // A curve without extent along one axis, such as a level line, sets no limit there: HUGE_VAL
    // loses the min() below to the other axis.
    const double scaleX = extentX > 0 ? (width - 1 - 2 * margin) / extentX : HUGE_VAL;
    const double scaleY = extentY > 0 ? (height - 1 - 2 * margin) / extentY : HUGE_VAL;
    // The smaller scale fits both ways. In 101 by 61 pixels with an extent of 4 by 4, the margin
    // is 10, the scales are 80 / 4 = 20 and 40 / 4 = 10, and 10 is taken.
    mapping.scale = std::min(scaleX, scaleY);
    // Puts the middle of the box on the middle of the picture. With scale 10, width 101 and x from
    // 2 to 6, the offset is 50 - 40 = 10, so the ends fall on 30 and 70, either side of 50.
    mapping.offsetX = (width - 1) / 2.0 - mapping.scale * ((box.minX + box.maxX) / 2);
    mapping.offsetY = (height - 1) / 2.0 + mapping.scale * ((box.minY + box.maxY) / 2);
    return mapping;
}

std::string presetText(int preset, const NumberFormat &format)
{
    // The user entry starts from the text the window shows at start-up, pi's.
    const Preset &shown = PresetTable[preset == UserPresetIndex ? 0 : preset];
    return FormatPresetValue(*shown.value, format);
}

// Filled from two sides during one pass: the generator feeds statistics, the sink in drawInto()
// feeds pixels.
struct Measurement {
    CurveStatistics statistics;
    BoundingBox<std::int32_t> pixels;
};

output::OutputFile openOutput(const std::string &name)
{
    return name == "-" ? output::OutputFile::StandardOutput() : output::OutputFile(name);
}

void writePng(const BitRaster &picture, output::OutputFile &file, ProgressBar &progress)
{
    // One step per row, counted as the encoder asks for it; the picture must be completely drawn
    // by then.
    progress.phase("encoding", picture.Height(), RowsPerCheck);
    picture::WriteTwoColourPng(
        picture.Width(), picture.Height(), White, Red,
        [&](std::int32_t y) {
            progress.step();
            return picture.Row(y);
        },
        [&file](std::string_view bytes) { file.write(bytes); });
}

// Draws the curve into the output the options name, measuring on the way when asked.
template <typename Mapping>
void drawInto(const RenderOptions &options, const DrawRequest &request, const Mapping &map,
              Measurement *measurement, ProgressBar &progress)
{
    // Runs the whole curve once, giving each line to draw. The output kinds differ just in the
    // draw they pass, so measuring is the same for all of them.
    const auto pass = [&](auto &&draw) {
        streamCurve(
            request, map,
            [&](CurvePoint, CurvePoint, const PixelLine &line) {
                if (measurement) {
                    measurement->pixels.add(line.X1, line.Y1);
                    measurement->pixels.add(line.X2, line.Y2);
                }
                draw(line);
            },
            progress, "drawing", measurement ? &measurement->statistics : nullptr);
    };
    // Without an output the pass still runs, for the measurement and for any arithmetic error the
    // curve raises.
    if (!options.output)
        return pass([](const PixelLine &) {});

    output::OutputFile file = openOutput(*options.output);
    switch (options.outputKind) {
    case OutputKind::Png: {
        BitRaster picture = allocatePicture(options.width, options.height);
        picture.Prepare();
        pass([&picture](const PixelLine &line) { picture.DrawLine(line); });
        writePng(picture, file, progress);
        break;
    }
    case OutputKind::Svg: {
        SvgWriter svg(file, options.width, options.height);
        pass([&svg](const PixelLine &line) { svg.DrawLine(line); });
        // Must come before the commit below. The writers live inside their case blocks, so they
        // are also destroyed before the file is committed.
        svg.finish();
        break;
    }
    case OutputKind::Csv: {
        CsvWriter csv(file);
        pass([&csv](const PixelLine &line) { csv.DrawLine(line); });
        break;
    }
    }
    // Reached when nothing above has thrown; an exception from the pass or a writer leaves the
    // file uncommitted.
    file.commit();
}

} // namespace

std::string render(const RenderOptions &options, const NumberFormat &format)
{
    TextDrawView view;
    view.preset = options.preset;
    // A preset's value is written out in the same format that ReadDrawRequest() then reads, so
    // typed and preset values take one path.
    view.s = options.s ? *options.s : presetText(options.preset, format);
    view.points = options.points;
    view.length = options.length;
    const std::optional<DrawRequest> request = ReadDrawRequest(view, format);
    if (!request)
        throw std::runtime_error(view.inputErrors.front());
    if (options.output && options.outputKind == OutputKind::Png)
        checkPictureMemory(options.width, options.height); // before any long pass

    ProgressBar progress;
    std::optional<Measurement> measurement;
    if (options.stats)
        measurement.emplace();
    // Null without --stats; drawInto() then skips the pixel box and gives the generator no
    // statistics.
    Measurement *measure = measurement ? &*measurement : nullptr;
    if (options.fit) {
        // The extent pass gets no measurement, otherwise its segments would be counted a second
        // time by the drawing pass.
        const FitMapping map = fitMapping(*request, options.width, options.height, progress);
        drawInto(options, *request, map, measure, progress);
    } else {
        const Origin origin = options.origin
                                  ? Origin{options.origin->first, options.origin->second}
                                  : DefaultOrigin(options.preset, options.width, options.height);
        drawInto(options, *request, OriginMapping{request->L, origin.x, origin.y}, measure,
                 progress);
    }
    return measurement ? statisticsReport(measurement->statistics.result(), measurement->pixels)
                       : std::string();
}
