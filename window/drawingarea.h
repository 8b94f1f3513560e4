// The drawing area: the curve engine's surface on the image control's picture. Long drawings
// show a busy cursor, let the user watch the curve grow and can be stopped (see BusyInput).
#pragma once

#include "busyinput.h"
#include "drawcommand.h"
#include "rastersurface.h"

#include <QElapsedTimer>
#include <QImage>

#include <optional>

class ImageControl;

class DrawingArea final : public curlicue::DrawSurface {
public:
    // Creates the bitmap of the control's size, hands it to the control and clears it. The
    // area draws on that control from then on.
    void CreateDrawingArea(ImageControl *imDraw, QImage &bmDraw);
    void ClearDrawing();
    // White everywhere, then a red pen of width 1; starts the busy cursor.
    void PrepareDrawing();
    void DrawSegment(const curlicue::PixelLine &line)
    {
        raster_->DrawLine(line);
        if (--untilClockCheck_ == 0)
            showProgress();
    }

    std::int32_t Width() const override;
    std::int32_t Height() const override;
    void Prepare() override { PrepareDrawing(); }
    void DrawLine(const curlicue::PixelLine &line) override { DrawSegment(line); }

    // A long pass that draws nothing yet (a fit's extent): the busy cursor, and the window
    // answering now and then as during a drawing.
    void startBusy();
    // One segment of such a pass.
    void CountSegment()
    {
        if (--untilClockCheck_ == 0)
            keepResponsive();
    }

    // Ends a drawing, completed or not: restores the cursor and the window's input, and
    // repaints the control.
    void finishDrawing();

    // Asks the drawing under way to stop: it throws DrawingStopped at its next look at the
    // clock, a few milliseconds on.
    void requestStop() { input_.requestStop(); }
    bool busy() const { return busy_; }
    BusyInput &input() { return input_; }

    // How soon a long drawing first shows on screen, and how often then (milliseconds).
    void setRepaintTimes(qint64 firstMs, qint64 intervalMs)
    {
        firstRepaintMs_ = firstMs;
        repaintIntervalMs_ = intervalMs;
    }

private:
    curlicue::RasterSurface &attachRaster();
    void showProgress();
    void keepResponsive();

    ImageControl *imDraw_ = nullptr;
    std::optional<curlicue::RasterSurface> raster_;
    QElapsedTimer sinceStart_;
    qint64 lastRepaintMs_ = 0;
    qint64 lastEventsMs_ = 0;
    qint64 firstRepaintMs_ = 200;
    qint64 repaintIntervalMs_ = 100;
    int untilClockCheck_ = 0;
    bool busy_ = false;
    BusyInput input_;
};
