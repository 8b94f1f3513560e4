#include "core/styledpicture.h"

#include "core/picture/pngencoder.h"
#include "engine/pipelinedgenerator.h"
#include "engine/threadcount.h"

#include <algorithm>
#include <new>

namespace {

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

std::vector<curlicue::CurvePoint> roomForPoints(std::int32_t N)
{
    std::vector<curlicue::CurvePoint> points;
    if (N <= 0 || N > MostKeptPoints)
        return points;
    try {
        points.reserve(std::size_t(N) + 1);
    } catch (const std::bad_alloc &) {
        // Drawn from the generator instead.
    }
    return points;
}

StyledRows::StyledRows(const style::Style &style, const curlicue::DrawRequest &request,
                       const ScaleMapping &mapping, std::int32_t width, std::int32_t height,
                       curlicue::CurveStatistics *statistics,
                       curlicue::BoundingBox<std::int64_t> *pixels, Progress &progress,
                       std::int32_t bandRows, std::vector<curlicue::CurvePoint> points)
    : style_(style), request_(request), mapping_(mapping), width_(width), height_(height),
      rowsPerBand_(bandRows > 0 ? std::min(bandRows, height) : rowsPerBand(style, width, height)),
      bands_((height + rowsPerBand_ - 1) / rowsPerBand_), statistics_(statistics), pixels_(pixels),
      progress_(progress), layout_(style::LayoutOf(style)),
      row_(std::size_t(width) * std::size_t(layout_.bytesPerPixel())), points_(std::move(points))
{
    const bool density = style.density.has_value();
    // Density in bands draws each band twice but the first, which stays from the measuring.
    const std::int64_t drawings = density && bands_ > 1 ? 2 * bands_ - 1 : bands_;
    // The curve is kept for a picture drawn more than once, unless a pass before this one kept it.
    if (drawings > 1 && points_.empty() && points_.capacity() == 0)
        points_ = roomForPoints(request.N);
    const bool keeping = points_.empty() && points_.capacity() > 0;
    progress_.phase(Phase::Drawing, std::int64_t(std::max(request.N, 0)) * (drawings + keeping),
                    SegmentsPerCheck);
    if (keeping)
        keepCurve();
    if (!density)
        return;
    if (bands_ == 1) {
        draw(0, true);
        scale_.emplace(*style.density, densityMeasures());
        return;
    }
    // The scale needs every band's values: the bands are measured from the bottom up, so that
    // the first to be written is the one left in memory.
    style::DensityMeasures measures(*style.density == style::DensityScale::Equalised);
    for (std::int32_t band = bands_ - 1; band >= 0; --band) {
        draw(band * rowsPerBand_, band == bands_ - 1);
        measures.add(densityMeasures());
    }
    scale_.emplace(*style.density, measures);
}

// The curve into memory, measured on the way.
void StyledRows::keepCurve()
{
    curlicue::PipelinedGenerator generator(request_.S, request_.N, statistics_);
    Keeping<curlicue::PipelinedGenerator> keeping{generator, points_};
    curlicue::CurvePoint start, end;
    while (keeping.Next(start, end))
        progress_.step();
    statisticsTaken_ = true;
}

void StyledRows::draw(std::int32_t top, bool measured)
{
    // One band's memory, taken once and cleared for each band.
    const std::int32_t rows = std::min(rowsPerBand_, height_ - top);
    if (!band_) // as many rows as the largest band, whichever band comes first
        band_.emplace(
            allocateStyledPicture(style_, width_, height_, top, rowsPerBand_, request_.N,
                                  style::StripsFor(rowsPerBand_, curlicue::StrokeThreads())));
    band_->moveTo(top, rows);
    drawInto(*band_, measured);
}

// The curve into the raster, from the kept points or the generator, measured on the way where
// asked: the statistics (unless keeping the curve measured them), and the pixel box, from the
// statistics' box where it follows from it.
void StyledRows::drawInto(style::StyledRaster &raster, bool measured)
{
    curlicue::CurveStatistics *statistics = measured && !statisticsTaken_ ? statistics_ : nullptr;
    const bool pixelsFollow =
        measured && pixels_ && statistics_ && curlicue::PixelBoxFollowsModel(mapping_, request_.N);
    const Measures measures{points_.empty() ? nullptr : statistics,
                            measured && pixels_ && !pixelsFollow ? pixels_ : nullptr};
    if (!points_.empty()) {
        Replay replay{points_};
        drawStyled(replay, mapping_, raster, measures, &progress_, curlicue::StrokeThreads());
    } else {
        curlicue::PipelinedGenerator generator(request_.S, request_.N, statistics,
                                               curlicue::StyledCurveThreads());
        drawStyled(generator, mapping_, raster, measures, &progress_, curlicue::StrokeThreads());
    }
    if (pixelsFollow)
        *pixels_ = curlicue::PixelBoxOf(statistics_->box(), mapping_);
}

style::DensityMeasures StyledRows::densityMeasures() const
{
    return band_->densityMeasures();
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
