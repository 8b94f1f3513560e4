// The drawing area: the curve engine's surface on the image control's picture. The window draws
// on a worker thread: the area is set up on the window's thread (beginDrawing), then the worker
// clears it and draws line after line into the picture, holding the picture's lock in batches
// that end at the progress's checkpoints, where the window paints and a stop takes effect.
#pragma once

#include "drawcommand.h"
#include "rastersurface.h"
#include "workprogress.h"

#include <QImage>

#include <mutex>
#include <optional>

class ImageControl;

class DrawingArea final : public curlicue::DrawSurface {
public:
    // Lines drawn between two checkpoints: a few milliseconds' worth, so that Stop and the
    // window's repaints come at once and cost nothing.
    static constexpr int LinesPerBatch = 1 << 16;

    // Creates the bitmap of the control's size, hands it to the control and clears it. The
    // area draws on that control from then on.
    void CreateDrawingArea(ImageControl *imDraw);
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
    void attachRaster();

    ImageControl *imDraw_ = nullptr;
    std::optional<curlicue::RasterSurface> raster_;
    WorkProgress *progress_ = nullptr;
    std::unique_lock<std::mutex> batch_;
};
