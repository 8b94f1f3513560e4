#include "styledpicture.h"

#include "pipelinedgenerator.h"
#include "pngencoder.h"

#include <algorithm>
#include <new>

namespace {

// Points kept for the bands after the first: at most 64 MiB of them.
constexpr std::int64_t MostKeptPoints = std::int64_t(1) << 22;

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

// The kept points as segments again, the same to the bit.
struct Replay {
    const std::vector<curlicue::CurvePoint> &points;
    std::size_t next = 1;
    bool Next(curlicue::CurvePoint &start, curlicue::CurvePoint &end)
    {
        if (next >= points.size())
            return false;
        start = points[next - 1];
        end = points[next];
        ++next;
        return true;
    }
};

picture::RowKind rowKindOf(const style::PixelLayout &layout)
{
    switch (layout.kind) {
    case style::PixelLayout::Kind::Rgb:
        return picture::RowKind::Rgb;
    case style::PixelLayout::Kind::Rgba:
        return picture::RowKind::Rgba;
    case style::PixelLayout::Kind::Palette:
        break;
    }
    return picture::RowKind::Palette;
}
} // namespace

StyledRows::StyledRows(const style::Style &style, const curlicue::DrawRequest &request,
                       const FitMapping &mapping, std::int32_t width, std::int32_t height,
                       curlicue::CurveStatistics *statistics,
                       curlicue::BoundingBox<std::int32_t> *pixels, Progress &progress,
                       std::int32_t bandRows)
    : style_(style), request_(request), mapping_(mapping), width_(width), height_(height),
      rowsPerBand_(bandRows > 0 ? std::min(bandRows, height) : rowsPerBand(style, width, height)),
      bands_((height + rowsPerBand_ - 1) / rowsPerBand_), statistics_(statistics), pixels_(pixels),
      progress_(progress), layout_(style::LayoutOf(style)),
      row_(std::size_t(width) * std::size_t(layout_.bytesPerPixel()))
{
    const bool density = style.density.has_value();
    // Density in bands draws each band twice but the first, which stays from the measuring.
    const std::int64_t drawings = density && bands_ > 1 ? 2 * bands_ - 1 : bands_;
    progress_.phase("drawing", std::int64_t(std::max(request.N, 0)) * drawings, SegmentsPerCheck);
    if (bands_ > 1 && request.N <= MostKeptPoints) {
        try {
            points_.reserve(std::size_t(request.N) + 1);
            keepPoints_ = true;
        } catch (const std::bad_alloc &) {
            // Drawn again for each band instead.
        }
    }
    if (!density)
        return;
    if (bands_ == 1) {
        draw(0, true);
        scale_.emplace(*style.density, band_->densityMeasures());
        return;
    }
    // The scale needs every band's values: the bands are measured from the bottom up, so that
    // the first to be written is the one left in memory.
    style::DensityMeasures measures(*style.density == style::DensityScale::Equalised);
    for (std::int32_t band = bands_ - 1; band >= 0; --band) {
        draw(band * rowsPerBand_, band == bands_ - 1);
        measures.add(band_->densityMeasures());
    }
    scale_.emplace(*style.density, measures);
}

void StyledRows::draw(std::int32_t top, bool measured)
{
    // One band's memory, taken once and cleared for each band.
    const std::int32_t rows = std::min(rowsPerBand_, height_ - top);
    if (!band_) // as many rows as the largest band, whichever band comes first
        band_.emplace(
            allocateStyledPicture(style_, width_, height_, top, rowsPerBand_, request_.N));
    band_->moveTo(top, rows);
    curlicue::CurveStatistics *statistics = measured ? statistics_ : nullptr;
    const bool pixelsFollow =
        pixels_ && statistics && curlicue::PixelBoxFollowsModel(mapping_, request_.N);
    if (keepPoints_ && !points_.empty()) {
        Replay replay{points_};
        drawFrom(replay, measured, pixelsFollow);
    } else {
        curlicue::PipelinedGenerator generator(request_.S, request_.N, statistics);
        if (keepPoints_) {
            Keeping<curlicue::PipelinedGenerator> keeping{generator, points_};
            drawFrom(keeping, measured, pixelsFollow);
        } else {
            drawFrom(generator, measured, pixelsFollow);
        }
    }
    if (measured && pixelsFollow)
        *pixels_ = curlicue::PixelBoxOf(statistics_->box(), mapping_);
}

template <typename Source>
void StyledRows::drawFrom(Source &source, bool measured, bool pixelsFollow)
{
    drawStyled(source, mapping_, *band_,
               {nullptr, measured && pixels_ && !pixelsFollow ? pixels_ : nullptr}, &progress_);
}

const unsigned char *StyledRows::row(std::int32_t y)
{
    if (!band_ || y < band_->top() || y >= band_->bottom())
        draw(y - y % rowsPerBand_, y == 0 && !style_.density);
    band_->row(y, row_.data(), scale_ ? &*scale_ : nullptr);
    return row_.data();
}

void writeStyledPng(const style::StyledRaster &picture, output::OutputFile &file)
{
    const std::optional<style::DensityScaleMap> scale = picture.ownScale();
    std::vector<unsigned char> row(std::size_t(picture.width())
                                   * std::size_t(picture.layout().bytesPerPixel()));
    picture::WritePng(
        picture.width(), picture.height(), rowKindOf(picture.layout()), picture.layout().palette,
        [&](std::int32_t y) {
            picture.row(y, row.data(), scale ? &*scale : nullptr);
            return row.data();
        },
        [&file](std::string_view bytes) { file.write(bytes); });
}

void writeStyledPng(StyledRows &rows, std::int32_t width, std::int32_t height,
                    output::OutputFile &file)
{
    picture::WritePng(
        width, height, rowKindOf(rows.layout()), rows.layout().palette,
        [&](std::int32_t y) { return rows.row(y); },
        [&file](std::string_view bytes) { file.write(bytes); });
}
