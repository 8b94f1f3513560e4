#include "drawingarea.h"

#include "imagecontrol.h"

#include <QApplication>

namespace {
// Reading the clock every line would cost more than the line; this many lines take a few
// milliseconds.
constexpr int LinesPerClockCheck = 1 << 16;
// How often a drawing lets the event loop run: often enough that Escape or a close takes effect
// at once, seldom enough to cost nothing.
constexpr qint64 EventsIntervalMs = 25;
} // namespace

void DrawingArea::CreateDrawingArea(ImageControl *imDraw, QImage &bmDraw)
{
    imDraw_ = imDraw;
    const QSize size = imDraw_->deviceSize();
    bmDraw = QImage(size, QImage::Format_RGB32);
    bmDraw.setDevicePixelRatio(imDraw_->devicePixelRatioF());
    imDraw_->setPicture(bmDraw);
    ClearDrawing();
}

std::int32_t DrawingArea::Width() const
{
    return imDraw_->deviceSize().width();
}

std::int32_t DrawingArea::Height() const
{
    return imDraw_->deviceSize().height();
}

curlicue::RasterSurface &DrawingArea::attachRaster()
{
    // The picture may be shared with the bitmap it was copied from: bits() detaches it.
    QImage &picture = imDraw_->picture();
    uchar *bits = picture.bits();
    raster_.emplace(reinterpret_cast<std::uint32_t *>(bits), picture.width(), picture.height(),
                    picture.bytesPerLine() / 4);
    return *raster_;
}

void DrawingArea::ClearDrawing()
{
    attachRaster().Prepare(); // the raster's own preparation: white, and the red pen
    imDraw_->update();
}

void DrawingArea::PrepareDrawing()
{
    ClearDrawing();
    startBusy();
}

void DrawingArea::startBusy()
{
    sinceStart_.start();
    lastRepaintMs_ = 0;
    lastEventsMs_ = 0;
    untilClockCheck_ = LinesPerClockCheck;
    if (!busy_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        input_.start(imDraw_->window(), imDraw_);
        busy_ = true;
    }
}

void DrawingArea::keepResponsive()
{
    untilClockCheck_ = LinesPerClockCheck;
    const qint64 now = sinceStart_.elapsed();
    if (now - lastEventsMs_ < EventsIntervalMs)
        return;
    lastEventsMs_ = now;
    QCoreApplication::processEvents();
    if (input_.stopRequested())
        throw DrawingStopped();
}

void DrawingArea::showProgress()
{
    keepResponsive();
    const qint64 now = sinceStart_.elapsed();
    if (now < firstRepaintMs_ || now - lastRepaintMs_ < repaintIntervalMs_)
        return;
    lastRepaintMs_ = now;
    imDraw_->repaint(); // paints at once, without handling input
}

void DrawingArea::finishDrawing()
{
    if (busy_) {
        QApplication::restoreOverrideCursor();
        input_.finish();
        busy_ = false;
    }
    imDraw_->update();
}
