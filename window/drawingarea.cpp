#include "drawingarea.h"

#include "imagecontrol.h"

void DrawingArea::CreateDrawingArea(ImageControl *imDraw)
{
    imDraw_ = imDraw;
    QImage bitmap(imDraw_->deviceSize(), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(imDraw_->devicePixelRatioF());
    imDraw_->setPicture(bitmap);
    attachRaster();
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

void DrawingArea::attachRaster()
{
    // The picture may be shared with the bitmap it was copied from, or with a picture saved or
    // copied: bits() detaches it, here on the window's thread, before anyone draws.
    QImage &picture = imDraw_->picture();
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
    attachRaster();
    progress_ = &progress;
}

void DrawingArea::PrepareDrawing()
{
    batch_ = std::unique_lock(imDraw_->pictureLock());
    progress_->holdBetweenCheckpoints(&batch_);
    ClearDrawing();
}

void DrawingArea::endDrawing()
{
    progress_->holdBetweenCheckpoints(nullptr);
    if (batch_.owns_lock())
        batch_.unlock();
}
