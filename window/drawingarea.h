// The drawing area: the curve engine's surface on the image control's picture. The window draws
// on a worker thread: the area is set up on the window's thread (beginDrawing), then the worker
// clears it and draws line after line into a picture of its own, which it copies into the
// control's picture now and then, at the progress's checkpoints, and once more at the end. The
// copy takes the picture's lock for as long as a copy takes, the window's painting for as long
// as a paint takes: neither waits for the other's drawing.
//
// A styled drawing goes into the style's raster instead, whose rows are turned into the
// picture's colours at the checkpoints (no more often than that takes a fifth of the time). The
// raster stays with the picture, which Save Picture writes from, as volutra-render writes it.
#pragma once

#include "core/style/style.h"
#include "core/style/styledraster.h"
#include "engine/drawcommand.h"
#include "engine/rastersurface.h"
#include "window/workprogress.h"

#include <QElapsedTimer>
#include <QImage>

#include <memory>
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

    // The window's thread: the size, and the drawing's start; at each of the progress's
    // checkpoints (every LinesPerBatch lines) the worker shows what it has drawn.
    std::int32_t Width() const override;
    std::int32_t Height() const override;
    // A styled drawing's picture has an alpha channel; a plain one's none.
    void beginDrawing(WorkProgress &progress, const style::Style &style = {});
    // The worker: the surface's own calls, then the end of the drawing, however it ends.
    void Prepare() override { PrepareDrawing(); }
    void DrawLine(const curlicue::PixelLine &line) override { raster_->DrawLine(line); }
    // A styled drawing: its raster, of the area's size, shown empty at once. Throws
    // std::bad_alloc when its memory cannot be had.
    style::StyledRaster &prepareStyled(const style::Style &style, std::int64_t segments);
    void endDrawing();

    // The styled raster of the picture on screen (none for a plain one); the window's thread,
    // nothing drawing.
    std::shared_ptr<const style::StyledRaster> styledPicture() const { return styled_; }
    // An animation's frame took the picture, with its raster.
    void showFrame(std::shared_ptr<const style::StyledRaster> styled)
    {
        drawing_.reset();
        styled_ = std::move(styled);
    }

private:
    void attachRaster(QImage &picture);
    void showDrawn();
    void colourStyled();

    ImageControl *imDraw_ = nullptr;
    QImage drawn_;           // the worker's picture, copied into the control's now and then
    uchar *shown_ = nullptr; // the control's picture's pixels, detached before the drawing
    std::optional<curlicue::RasterSurface> raster_;
    WorkProgress *progress_ = nullptr;
    QElapsedTimer sinceShown_;
    bool showDue_ = false;                         // the styled drawing's next checkpoint shows it
    std::shared_ptr<style::StyledRaster> drawing_; // the worker's, while it draws
    std::shared_ptr<const style::StyledRaster> styled_; // the picture's
    qint64 colouringMs_ = 0; // the time the last colouring of the styled raster took
};

// The styled raster's rows as the picture's colours (Format_ARGB32, the raster's size).
void colourStyledPicture(const style::StyledRaster &raster, QImage &picture);
