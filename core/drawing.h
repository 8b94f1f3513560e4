// The drawing steps volutra-render's single renders and sweeps share: pixel mappings, the
// fit, a curve drawn into a one-bit picture or streamed to SVG or CSV, and measuring on the
// way. A source is a CurlicueGenerator or a PipelinedGenerator.
#pragma once

#include "core/output/lineoutputs.h"
#include "core/output/outputfile.h"
#include "core/picturememory.h"
#include "core/progress.h"
#include "core/renderoptions.h"
#include "core/style/style.h"
#include "core/styledsvg.h"
#include "engine/basics/boundingbox.h"
#include "engine/curvestream.h"
#include "engine/rastersurface.h"
#include "engine/scalemapping.h"
#include "engine/stats/curvestatistics.h"

#include <variant>

using curlicue::ScaleMapping;
using PixelMapping = std::variant<curlicue::OriginMapping, ScaleMapping>;

// What a drawing measures: statistics (when the source does not measure itself) and the
// pixel box.
struct Measures {
    curlicue::CurveStatistics *statistics = nullptr;
    curlicue::BoundingBox<std::int64_t> *pixels = nullptr;
};

inline constexpr int SegmentsPerCheck = 1 << 18; // progress: a few milliseconds of drawing

// Either mapping as a fit's: the window's line length is the scale and its origin the offsets,
// the same points to the bit.
ScaleMapping asFit(const PixelMapping &mapping);

// Whether the pixel box of a curve of N points follows from its model box, so that it need not
// be kept segment by segment: each mapping is monotone in each coordinate, so it does wherever
// no pixel coordinate can leave the 32 bits, where they wrap round (a view's: ViewPixelReach).
bool pixelBoxFollowsModel(const PixelMapping &mapping, std::int32_t N);
// That pixel box: the ends of the model box's sides mapped.
curlicue::BoundingBox<std::int64_t> pixelBoxOf(const curlicue::BoundingBox<double> &model,
                                               const PixelMapping &mapping);

// Every segment of the source with its pixel line to draw(line), measured on the way; one
// progress step a segment.
template <typename Source, typename Draw>
void drawLines(Source &source, const PixelMapping &mapping, Measures measures, Progress *progress,
               Draw &&draw)
{
    // The pixel box grows in a local, which the compiler can keep in registers. Each line
    // starts at the previous one's end, so only the first start is new.
    curlicue::BoundingBox<std::int64_t> pixels;
    std::visit(
        [&](const auto &map) {
            curlicue::StreamPixelLines(source, map,
                                       [&](curlicue::CurvePoint start, curlicue::CurvePoint end,
                                           const curlicue::PixelLine &line) {
                                           if (measures.statistics)
                                               measures.statistics->add(start, end);
                                           if (measures.pixels)
                                               curlicue::ExtendByLine(pixels, line);
                                           draw(line);
                                           if (progress)
                                               progress->step();
                                       });
        },
        mapping);
    if (measures.pixels && !pixels.empty) {
        measures.pixels->add(pixels.minX, pixels.minY);
        measures.pixels->add(pixels.maxX, pixels.maxY);
    }
}

// The point before rounding: X = scale x + offsetX, Y = offsetY - scale y, as ScaleMapping rounds.
inline style::PixelPoint pixelPoint(const ScaleMapping &mapping, curlicue::CurvePoint point)
{
    return {mapping.scale * point.x + mapping.offsetX, mapping.offsetY - mapping.scale * point.y};
}

// Every segment of the source (a CurlicueGenerator or a PipelinedGenerator) to add(from, to) in
// pixel points, measured on the way as drawLines measures; one progress step a segment.
template <typename Source, typename Add>
void streamStyled(Source &source, const ScaleMapping &mapping, Measures measures,
                  Progress *progress, Add &&add)
{
    curlicue::BoundingBox<std::int64_t> pixels;
    curlicue::CurvePoint start, end;
    if (source.Next(start, end)) {
        style::PixelPoint from = pixelPoint(mapping, start);
        do {
            const style::PixelPoint to = pixelPoint(mapping, end);
            if (measures.statistics)
                measures.statistics->add(start, end);
            if (measures.pixels)
                curlicue::ExtendByLine(pixels, {mapping.pixel(from.x), mapping.pixel(from.y),
                                                mapping.pixel(to.x), mapping.pixel(to.y)});
            add(from, to);
            if (progress)
                progress->step();
            from = to;
        } while (source.Next(start, end));
    }
    if (measures.pixels && !pixels.empty) {
        measures.pixels->add(pixels.minX, pixels.minY);
        measures.pixels->add(pixels.maxX, pixels.maxY);
    }
}

// The curve streamed to the file as SVG (in the style) or CSV.
template <typename Source>
void writeLines(Source &source, const PixelMapping &mapping, OutputKind kind,
                output::OutputFile &file, std::int32_t width, std::int32_t height,
                Measures measures, Progress *progress, const style::Style &style,
                std::int64_t segments)
{
    if (kind == OutputKind::Svg && !style.isDefault()) {
        StyledSvgWriter svg(file, width, height, style, segments);
        streamStyled(source, asFit(mapping), measures, progress,
                     [&svg](style::PixelPoint from, style::PixelPoint to) { svg.add(from, to); });
        svg.finish();
    } else if (kind == OutputKind::Svg) {
        SvgWriter svg(file, width, height);
        drawLines(source, mapping, measures, progress,
                  [&svg](const curlicue::PixelLine &line) { svg.DrawLine(line); });
        svg.finish();
    } else {
        CsvWriter csv(file);
        drawLines(source, mapping, measures, progress,
                  [&csv](const curlicue::PixelLine &line) { csv.DrawLine(line); });
    }
}

// The output file the options name: "-" is standard output.
output::OutputFile openOutput(const RenderOptions &options, const std::string &name);

// The picture as PNG.
void writePng(const curlicue::BitRaster &picture, output::OutputFile &file, Progress *progress);
