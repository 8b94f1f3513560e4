// The drawing area: the curve engine's surface on the image control's picture. The window draws
// on a worker thread: the area is set up on the window's thread (beginDrawing), then the worker
// clears it and draws line after line into a picture of its own, which it copies into the
// control's picture now and then, at the progress's checkpoints, and once more at the end. The
// copy takes the picture's lock for as long as a copy takes, the window's painting for as long
// as a paint takes: neither waits for the other's drawing.
#pragma once

#include "drawcommand.h"
#include "rastersurface.h"
#include "workprogress.h"

#include <QElapsedTimer>
#include <QImage>

#include <optional>

class ImageControl;

class DrawingArea final : public curlicue::DrawSurface {
public:
    // Lines drawn between two checkpoints: a few milliseconds' worth, so that Stop comes at
    // once and looking at the clock costs nothing.
    static constexpr int LinesPerBatch = 1 << 16;

    // Creates the bitmap of the control's size, hands it to the control and clears it. The
    // area draws on that control from then on.
    void CreateDrawingArea(ImageControl *imDraw);
    // The window's thread, nothing drawing: a picture of the control's new size, what was drawn
    // kept at its top-left corner, white elsewhere.
    void followControlSize();
    bool created() const { return imDraw_ != nullptr; }
    void ClearDrawing();
    // White everywhere, then a red pen of width 1.
    void PrepareDrawing();
    void DrawSegment(const curlicue::PixelLine &line)
    {
        raster_->DrawLine(line);
        progress_->step();
    }

    // The window's thread: the size, and the drawing's start, counting its lines on progress
    // (whose pass the worker starts with LinesPerBatch units a check).
    std::int32_t Width() const override;
    std::int32_t Height() const override;
    void beginDrawing(WorkProgress &progress);
    // The worker: the surface's own calls, then the end of the drawing, however it ends.
    void Prepare() override { PrepareDrawing(); }
    void DrawLine(const curlicue::PixelLine &line) override { DrawSegment(line); }
    void endDrawing();

private:
    void attachRaster(QImage &picture);
    void showDrawn();

    ImageControl *imDraw_ = nullptr;
    QImage drawn_;           // the worker's picture, copied into the control's now and then
    uchar *shown_ = nullptr; // the control's picture's pixels, detached before the drawing
    std::optional<curlicue::RasterSurface> raster_;
    WorkProgress *progress_ = nullptr;
    QElapsedTimer sinceShown_;
};
