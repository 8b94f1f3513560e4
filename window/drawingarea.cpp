#include "drawingarea.h"

#include "imagecontrol.h"

#include <algorithm>
#include <cstring>
#include <mutex>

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
    QImage bitmap(imDraw_->deviceSize(), QImage::Format_RGB32);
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

void DrawingArea::beginDrawing(WorkProgress &progress)
{
    QImage &shown = imDraw_->picture();
    shown_ = shown.bits(); // detached here, on the window's thread
    if (drawn_.size() != shown.size() || drawn_.bytesPerLine() != shown.bytesPerLine())
        drawn_ = QImage(shown.size(), QImage::Format_RGB32);
    attachRaster(drawn_);
    progress_ = &progress;
    progress.setCheckpointHook([this] {
        if (sinceShown_.elapsed() >= ShowEveryMs)
            showDrawn();
    });
}

void DrawingArea::PrepareDrawing()
{
    ClearDrawing();
    sinceShown_.start();
    showDrawn(); // the area is cleared on screen at once
}

void DrawingArea::showDrawn()
{
    sinceShown_.restart();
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
