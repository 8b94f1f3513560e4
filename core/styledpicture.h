// Styled pictures of a curve: its segments drawn into a style's raster in pixel coordinates (the
// aliased drawing's points before they are rounded), whole or in bands, and their rows handed
// out in order for a file.
#pragma once

#include "core/drawing.h"
#include "core/style/styledraster.h"
#include "engine/drawcommand.h"

#include <cstdint>
#include <optional>
#include <vector>

// Every segment of the source into the raster, in batches: a batch that misses the raster's
// rows is passed over whole.
template <typename Source>
void drawStyled(Source &source, const ScaleMapping &mapping, style::StyledRaster &raster,
                Measures measures, Progress *progress)
{
    constexpr int Batch = 64;
    raster.visit([&](auto &layer) {
        style::PixelPoint points[Batch + 1]; // the batch's start, then its segments' ends
        int count = 0;
        bool started = false;
        const auto flush = [&] {
            if (count == 0)
                return;
            if (layer.misses(points, count + 1))
                layer.skip(count);
            else
                for (int i = 0; i < count; ++i)
                    layer.add(points[i], points[i + 1]);
            points[0] = points[count];
            count = 0;
        };
        streamStyled(source, mapping, measures, progress,
                     [&](style::PixelPoint from, style::PixelPoint to) {
                         if (!started) {
                             points[0] = from;
                             started = true;
                         }
                         points[++count] = to;
                         if (count == Batch)
                             flush();
                     });
        flush();
    });
}

// Curves of at most this many points are kept in memory (64 MiB of them) for a styled picture:
// drawn again for each band, and on both cores at once, from memory.
inline constexpr std::int64_t MostKeptPoints = std::int64_t(1) << 22;

// A source that keeps every point it passes on.
template <typename Source>
struct Keeping {
    Source &source;
    std::vector<curlicue::CurvePoint> &points;
    bool Next(curlicue::CurvePoint &start, curlicue::CurvePoint &end)
    {
        if (!source.Next(start, end))
            return false;
        if (points.empty())
            points.push_back(start);
        points.push_back(end);
        return true;
    }
};

// Room for a curve of N points, or none where N is too many or the memory cannot be had.
std::vector<curlicue::CurvePoint> roomForPoints(std::int32_t N);

// A styled picture's rows in order, for a file: drawn whole when it fits the memory a band may
// take, else band by band, the curve drawn again for each band (and, for density, once more over
// all bands first, for the scale of the whole picture). A curve of few enough points is kept in
// memory: its picture is drawn in two halves at once, on two cores, from the same points.
class StyledRows {
public:
    // statistics, pixels: what the first drawing of the curve measures. bandRows: the rows a
    // band has, by the memory a band may take when 0. points: the curve, if a pass kept it.
    StyledRows(const style::Style &style, const curlicue::DrawRequest &request,
               const ScaleMapping &mapping, std::int32_t width, std::int32_t height,
               curlicue::CurveStatistics *statistics, curlicue::BoundingBox<std::int64_t> *pixels,
               Progress &progress, std::int32_t bandRows = 0,
               std::vector<curlicue::CurvePoint> points = {});

    const style::PixelLayout &layout() const { return layout_; }
    std::int32_t bands() const { return bands_; }
    // Row y's bytes in the layout; rows are asked for in order.
    const unsigned char *row(std::int32_t y);

private:
    void keepCurve();
    void draw(std::int32_t top, bool measured);
    void drawInto(style::StyledRaster &raster, bool measured);
    void drawHalves(bool measured);
    std::int32_t middleRow() const;
    style::DensityMeasures densityMeasures() const;

    style::Style style_;
    curlicue::DrawRequest request_;
    ScaleMapping mapping_;
    std::int32_t width_, height_, rowsPerBand_, bands_;
    curlicue::CurveStatistics *statistics_;
    curlicue::BoundingBox<std::int64_t> *pixels_;
    bool statisticsTaken_ = false; // measured as the curve was kept
    Progress &progress_;
    style::PixelLayout layout_;
    std::optional<style::StyledRaster> band_;
    std::optional<style::StyledRaster> lowerHalf_; // a whole picture drawn in halves
    std::optional<style::DensityScaleMap> scale_;
    std::vector<unsigned char> row_;
    std::vector<curlicue::CurvePoint> points_;
};

// A picture drawn whole, as PNG.
void writeStyledPng(const style::StyledRaster &picture, output::OutputFile &file);
// The rows as PNG: drawn as they are written.
void writeStyledPng(StyledRows &rows, std::int32_t width, std::int32_t height,
                    output::OutputFile &file);
