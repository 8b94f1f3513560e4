// Styled pictures of a curve: its segments drawn into a style's raster in pixel coordinates (the
// aliased drawing's points before they are rounded), whole or in bands, and their rows handed
// out in order for a file.
#pragma once

#include "core/drawing.h"
#include "core/style/stripdrawing.h"
#include "core/style/styledraster.h"
#include "engine/drawcommand.h"
#include "engine/threadstart.h"

#include <cstdint>
#include <new>
#include <optional>
#include <vector>

// Every segment of the source into the raster, in batches: a batch that misses a strip of the
// raster is passed over whole there. On more than one thread the strips are drawn at once, the
// source read on this one; the raster may be read only at the progress's checkpoints that look
// at it, where the threads have caught up.
template <typename Source>
void drawStyled(Source &source, const ScaleMapping &mapping, style::StyledRaster &raster,
                Measures measures, Progress *progress, int threads = 1)
{
    std::optional<style::StripDrawing> spread;
    if (threads > 1 && raster.strips() > 1) {
        try {
            spread.emplace(raster, threads);
        } catch (const curlicue::ThreadStartError &) {
            // Drawn on this thread alone, to the same pixels.
        } catch (const std::bad_alloc &) {
            // The same: the ring's memory could not be had.
        }
    }
    if (spread) {
        style::StripDrawing &strips = *spread;
        try {
            streamStyled(source, mapping, measures, nullptr,
                         [&](style::PixelPoint from, style::PixelPoint to) {
                             strips.add(from, to);
                             if (progress) {
                                 if (progress->checksNext() && progress->looksAtWork())
                                     strips.catchUp();
                                 progress->step();
                             }
                         });
        } catch (...) {
            strips.finish(); // the segments before a fault stay drawn
            throw;
        }
        strips.finish();
        return;
    }
    constexpr int Batch = style::BatchSegments;
    style::PixelPoint points[Batch + 1]; // the batch's start, then its segments' ends
    int count = 0;
    bool started = false;
    const auto flush = [&] {
        if (count == 0)
            return;
        const style::PointsBox box = style::BoxOf(points, count + 1);
        for (int strip = 0; strip < raster.strips(); ++strip)
            style::AddToStrip(raster, strip, points, &box, count);
        points[0] = points[count];
        count = 0;
    };
    try {
        streamStyled(
            source, mapping, measures, progress, [&](style::PixelPoint from, style::PixelPoint to) {
                if (!started) {
                    points[0] = from;
                    started = true;
                }
                points[++count] = to;
                // A checkpoint sees every segment before it, as on threads.
                const bool looked = progress && progress->checksNext() && progress->looksAtWork();
                if (count == Batch || looked)
                    flush();
            });
    } catch (...) {
        flush();
        throw;
    }
    flush();
}

// Curves of at most this many points are kept in memory (64 MiB of them) for a styled picture
// drawn more than once: drawn again for each band from memory.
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
// all bands first, for the scale of the whole picture), each band's strips on the work threads
// at once. A curve of few enough points drawn more than once is kept in memory.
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
    std::optional<style::DensityScaleMap> scale_;
    std::vector<unsigned char> row_;
    std::vector<curlicue::CurvePoint> points_;
};

// A picture drawn whole, as PNG.
void writeStyledPng(const style::StyledRaster &picture, output::OutputFile &file);
// The rows as PNG: drawn as they are written.
void writeStyledPng(StyledRows &rows, std::int32_t width, std::int32_t height,
                    output::OutputFile &file);
