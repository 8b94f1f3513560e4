#include "window/drawingarea.h"

#include "engine/threadcount.h"
#include "widgets/imagecontrol.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {
// How often the worker copies what it has drawn for the window to paint (milliseconds).
constexpr qint64 ShowEveryMs = 40;
} // namespace

void DrawingArea::CreateDrawingArea(ImageControl *imDraw)
{
    imDraw_ = imDraw;
    QImage bitmap(imDraw_->deviceSize(), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(imDraw_->devicePixelRatioF());
    imDraw_->setPicture(bitmap);
    attachRaster(imDraw_->picture());
    ClearDrawing();
    imDraw_->update();
}

void DrawingArea::followControlSize()
{
    const QImage old = imDraw_->picture();
    if (old.size() == imDraw_->deviceSize())
        return;
    drawing_.reset(); // no longer the picture's
    styled_.reset();
    QImage bitmap(imDraw_->deviceSize(), old.format());
    bitmap.setDevicePixelRatio(imDraw_->devicePixelRatioF());
    bitmap.fill(Qt::white);
    const int rows = std::min(old.height(), bitmap.height());
    const int bytes = std::min(old.bytesPerLine(), bitmap.bytesPerLine());
    for (int y = 0; y < rows; ++y)
        std::memcpy(bitmap.scanLine(y), old.constScanLine(y), std::size_t(bytes));
    imDraw_->setPicture(bitmap);
    attachRaster(imDraw_->picture());
}

std::int32_t DrawingArea::Width() const
{
    return imDraw_->deviceSize().width();
}

std::int32_t DrawingArea::Height() const
{
    return imDraw_->deviceSize().height();
}

void DrawingArea::attachRaster(QImage &picture)
{
    // bits() detaches a picture shared with a copy (saved, or on the clipboard), here on the
    // window's thread, before anyone draws.
    uchar *bits = picture.bits();
    raster_.emplace(reinterpret_cast<std::uint32_t *>(bits), picture.width(), picture.height(),
                    picture.bytesPerLine() / 4);
}

void DrawingArea::ClearDrawing()
{
    raster_->Prepare(); // the raster's own preparation: white, and the red pen
}

void DrawingArea::beginDrawing(WorkProgress &progress, const style::Style &style)
{
    drawing_.reset();
    styled_.reset();
    const QImage::Format format = style.isDefault() ? QImage::Format_RGB32 : QImage::Format_ARGB32;
    if (imDraw_->picture().format() != format) {
        QImage picture = imDraw_->picture().convertToFormat(format);
        imDraw_->setPicture(picture);
    }
    QImage &shown = imDraw_->picture();
    shown_ = shown.bits(); // detached here, on the window's thread
    if (drawn_.size() != shown.size() || drawn_.format() != format)
        drawn_ = QImage(shown.size(), format);
    attachRaster(drawn_);
    progress_ = &progress;
    // Colouring a styled raster takes a while: it may take a fifth of the drawing's time. A
    // styled drawing is shown only where it was told, as its threads have caught up then.
    const auto due = [this] {
        return sinceShown_.elapsed() >= std::max(ShowEveryMs, 4 * colouringMs_);
    };
    progress.setCheckpointHook(
        [this, due] {
            if (drawing_ ? std::exchange(showDue_, false) : due())
                showDrawn();
        },
        [this, due] { return showDue_ = drawing_ && due(); });
}

void DrawingArea::PrepareDrawing()
{
    ClearDrawing();
    sinceShown_.start();
    showDrawn(); // the area is cleared on screen at once
}

style::StyledRaster &DrawingArea::prepareStyled(const style::Style &style, std::int64_t segments)
{
    drawing_ = std::make_shared<style::StyledRaster>(
        style, drawn_.width(), drawn_.height(), 0, drawn_.height(), segments,
        style::StripsFor(drawn_.height(), curlicue::StrokeThreads()));
    styled_ = drawing_;
    sinceShown_.start();
    showDrawn(); // the background at once
    return *drawing_;
}

void DrawingArea::colourStyled()
{
    QElapsedTimer clock;
    clock.start();
    colourStyledPicture(*drawing_, drawn_);
    colouringMs_ = clock.elapsed();
}

void DrawingArea::showDrawn()
{
    sinceShown_.restart();
    if (drawing_)
        colourStyled();
    const std::lock_guard lock(imDraw_->pictureLock());
    std::memcpy(shown_, drawn_.constBits(), std::size_t(drawn_.sizeInBytes()));
}

void DrawingArea::endDrawing()
{
    progress_->setCheckpointHook({});
    if (sinceShown_.isValid())
        showDrawn();
    sinceShown_.invalidate();
}

void colourStyledPicture(const style::StyledRaster &raster, QImage &picture)
{
    const std::optional<style::DensityScaleMap> scale = raster.ownScale();
    std::vector<unsigned char> row(std::size_t(raster.width())
                                   * std::size_t(raster.layout().bytesPerPixel()));
    for (std::int32_t y = 0; y < raster.height(); ++y) {
        raster.row(y, row.data(), scale ? &*scale : nullptr);
        style::ArgbRow(raster.layout(), row.data(), raster.width(),
                       reinterpret_cast<style::Argb *>(picture.scanLine(y)));
    }
}
