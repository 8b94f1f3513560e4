/*
 * Draws one frame into an image, either on the caller's thread through draw or in a std::async
 * task begun by start. The owner polls ready and collects the frame with take, or drops it with
 * cancel. The task uses this object's stop_, so a new start and the destructor both wait for a
 * running task before going on.
 */
#include "window/frameahead.h"

#include "core/curvedrawing.h"
#include "core/failure.h"
#include "engine/rastersurface.h"
#include "engine/threadcount.h"
#include "window/drawingarea.h"

#include <QElapsedTimer>

#include <chrono>

using namespace curlicue;

AnimationFrame FrameAhead::draw(const FrameRequest &request, Progress *progress)
{
    QElapsedTimer clock;
    clock.start();
    AnimationFrame frame;
    frame.index = request.index;
    frame.S = request.S;
    frame.N = request.N;
    frame.mapping = request.mapping;
    frame.view = request.view;
    frame.style = request.style;
    // One frame is drawn ahead at a time, on the work threads.
    const CurveDrawing drawing{request.S, request.N, request.mapping, request.measure, Cores::Two};
    const bool styled = !request.style.isDefault();
    frame.picture = QImage(request.size, styled ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    std::shared_ptr<style::StyledRaster> raster;
    try {
        if (styled) {
            raster = std::make_shared<style::StyledRaster>(
                request.style, request.size.width(), request.size.height(), 0,
                request.size.height(), request.N,
                style::StripsFor(request.size.height(), StrokeThreads()));
        }
        try {
            CurveDrawn drawn;
            if (raster) {
                drawn = drawCurve(drawing, *raster, progress);
            } else {
                // The image's memory is drawn into directly; the row length is given in 32-bit
                // pixels, hence the bytes divided by 4.
                RasterSurface surface(reinterpret_cast<std::uint32_t *>(frame.picture.bits()),
                                      request.size.width(), request.size.height(),
                                      frame.picture.bytesPerLine() / 4);
                surface.Prepare();
                drawn = drawCurve(drawing, surface, progress);
            }
            frame.measures = drawn.measures;
            frame.pixels = drawn.pixels;
        } catch (const ArithmeticError &error) {
            // The segments before the fault stay, as the window's drawing keeps them.
            frame.error = QString::fromUtf8(error.what());
        }
        // Outside the inner try, so a raster cut short by an arithmetic fault is still coloured.
        if (raster) {
            colourStyledPicture(*raster, frame.picture);
            frame.styled = std::move(raster);
        }
    } catch (const WorkCancelled &) {
    } catch (const std::exception &) {
        frame.error = QString::fromUtf8(failureMessage(std::current_exception()));
    }
    // Reached after a cancelled drawing too, which sets no error.
    frame.seconds = clock.nsecsElapsed() / 1e9;
    return frame;
}

void FrameAhead::start(const FrameRequest &request)
{
    // Cancel first: resetting stop_ while the old task still runs could take back its request to
    // stop.
    cancel();
    stop_.reset();
    // The request is copied into the task, which may outlive the caller's own.
    frame_ = std::async(std::launch::async, [this, request] { return draw(request, &stop_); });
}

bool FrameAhead::ready() const
{
    return frame_.valid() && frame_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AnimationFrame FrameAhead::take()
{
    // Needs a frame started and not yet taken. get leaves frame_ invalid, so ready is false until
    // the next start.
    return frame_.get();
}

void FrameAhead::cancel()
{
    if (!frame_.valid())
        return;
    stop_.requestStop();
    // Waits for the task to end and throws its frame away.
    frame_.get();
}
