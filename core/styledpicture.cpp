#include "core/styledpicture.h"

#include "core/picture/pngencoder.h"
#include "engine/pipelinedgenerator.h"
#include "engine/threadcount.h"
#include "engine/threadstart.h"

#include <algorithm>
#include <exception>
#include <new>
#include <thread>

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
    if (points_.empty() && points_.capacity() == 0) // no pass before this one kept the curve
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
    const bool halves =
        bands_ == 1 && !points_.empty() && height_ >= 2 && curlicue::WorkThreads() >= 2;
    if (halves)
        return drawHalves(measured);
    // One band's memory, taken once and cleared for each band.
    const std::int32_t rows = std::min(rowsPerBand_, height_ - top);
    if (!band_) // as many rows as the largest band, whichever band comes first
        band_.emplace(
            allocateStyledPicture(style_, width_, height_, top, rowsPerBand_, request_.N));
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
        drawStyled(replay, mapping_, raster, measures, &progress_);
    } else {
        curlicue::PipelinedGenerator generator(request_.S, request_.N, statistics);
        drawStyled(generator, mapping_, raster, measures, &progress_);
    }
    if (pixelsFollow)
        *pixels_ = curlicue::PixelBoxOf(statistics_->box(), mapping_);
}

// The row that parts the picture where half the curve's points lie above it, by a sample of
// them: the two halves then take about as long to draw.
std::int32_t StyledRows::middleRow() const
{
    constexpr std::size_t Sample = 64; // every 64th point
    std::vector<double> rows;
    rows.reserve(points_.size() / Sample + 1);
    for (std::size_t i = 0; i < points_.size(); i += Sample)
        rows.push_back(pixelPoint(mapping_, points_[i]).y);
    std::int32_t middle = height_ / 2;
    if (!rows.empty()) {
        const auto median = rows.begin() + std::ptrdiff_t(rows.size() / 2);
        std::nth_element(rows.begin(), median, rows.end());
        if (*median > 1 && *median < height_ - 1) // false for NaN
            middle = std::int32_t(*median);
    }
    return middle;
}

// The whole picture as two halves, each drawn on a core of its own from the kept points: each
// half the rows a band of them would have, to the byte.
void StyledRows::drawHalves(bool measured)
{
    const std::int32_t half = middleRow();
    std::exception_ptr lowerError;
    // Each half's memory is cleared on its own core too.
    std::thread lower = curlicue::StartThread([&] {
        try {
            lowerHalf_.emplace(
                allocateStyledPicture(style_, width_, height_, half, height_ - half, request_.N));
            CancelCheck check(progress_, Phase::Drawing, SegmentsPerCheck);
            Replay replay{points_};
            drawStyled(replay, mapping_, *lowerHalf_, {}, &check);
        } catch (...) {
            lowerError = std::current_exception();
        }
    });
    try {
        band_.emplace(allocateStyledPicture(style_, width_, height_, 0, half, request_.N));
        drawInto(*band_, measured);
    } catch (...) {
        lower.join();
        throw;
    }
    lower.join();
    if (lowerError)
        std::rethrow_exception(lowerError);
}

style::DensityMeasures StyledRows::densityMeasures() const
{
    style::DensityMeasures measures = band_->densityMeasures();
    if (lowerHalf_)
        measures.add(lowerHalf_->densityMeasures());
    return measures;
}

const unsigned char *StyledRows::row(std::int32_t y)
{
    if (lowerHalf_ && y >= lowerHalf_->top()) {
        lowerHalf_->row(y, row_.data(), scale_ ? &*scale_ : nullptr);
        return row_.data();
    }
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
