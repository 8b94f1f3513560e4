#include "window/frameahead.h"

#include "core/styledpicture.h"
#include "engine/curvestream.h"
#include "engine/rastersurface.h"
#include "window/drawingarea.h"

#include <QElapsedTimer>

#include <chrono>

using namespace curlicue;

namespace {
struct Stopped {};
constexpr int SegmentsPerStopCheck = 1 << 16;

// A frame's progress: its checks look whether the frame is dropped.
class FrameStop final : public Progress {
public:
    explicit FrameStop(const std::atomic<bool> *stop) : stop_(stop)
    {
        phase("frame", 0, SegmentsPerStopCheck);
    }

private:
    void checkpoint() override
    {
        if (stop_ && stop_->load(std::memory_order_relaxed))
            throw Stopped();
    }
    const std::atomic<bool> *stop_;
};

// A styled frame: drawn into the style's raster, whose colours make the picture.
void drawStyledFrame(const FrameRequest &request, const std::atomic<bool> *stop,
                     std::optional<CurveStatistics> &statistics, AnimationFrame &frame)
{
    frame.picture = QImage(request.size, QImage::Format_ARGB32);
    try {
        auto raster = std::make_shared<style::StyledRaster>(request.style, request.size.width(),
                                                            request.size.height(), 0,
                                                            request.size.height(), request.N);
        FrameStop progress(stop);
        CurlicueGenerator generator(request.S, request.N);
        try {
            drawStyled(generator, request.mapping, *raster,
                       {statistics ? &*statistics : nullptr, statistics ? &frame.pixels : nullptr},
                       &progress);
            if (statistics)
                frame.measures = statistics->result();
        } catch (const ArithmeticError &error) {
            frame.error = QString::fromUtf8(error.what());
        }
        colourStyledPicture(*raster, frame.picture);
        frame.styled = std::move(raster);
    } catch (const Stopped &) {
    } catch (const std::bad_alloc &) {
        frame.error = QStringLiteral("out of memory");
    }
}
} // namespace

AnimationFrame FrameAhead::draw(const FrameRequest &request, const std::atomic<bool> *stop)
{
    QElapsedTimer clock;
    clock.start();
    AnimationFrame frame;
    frame.index = request.index;
    frame.S = request.S;
    frame.N = request.N;
    frame.mapping = request.mapping;
    frame.style = request.style;
    std::optional<CurveStatistics> statistics;
    if (request.measure)
        statistics.emplace();
    if (!request.style.isDefault()) {
        drawStyledFrame(request, stop, statistics, frame);
        frame.seconds = clock.nsecsElapsed() / 1e9;
        return frame;
    }
    frame.picture = QImage(request.size, QImage::Format_RGB32);
    RasterSurface surface(reinterpret_cast<std::uint32_t *>(frame.picture.bits()),
                          request.size.width(), request.size.height(),
                          frame.picture.bytesPerLine() / 4);
    surface.Prepare();
    int untilCheck = SegmentsPerStopCheck;
    try {
        CurlicueGenerator generator(request.S, request.N);
        StreamPixelLines(generator, request.mapping,
                         [&](CurvePoint start, CurvePoint end, const PixelLine &line) {
                             surface.DrawLine(line);
                             if (statistics) {
                                 statistics->add(start, end);
                                 ExtendByLine(frame.pixels, line);
                             }
                             if (--untilCheck == 0) {
                                 untilCheck = SegmentsPerStopCheck;
                                 if (stop && stop->load(std::memory_order_relaxed))
                                     throw Stopped();
                             }
                         });
        if (statistics)
            frame.measures = statistics->result();
    } catch (const ArithmeticError &error) {
        frame.error = QString::fromUtf8(error.what());
    } catch (const Stopped &) {
    }
    frame.seconds = clock.nsecsElapsed() / 1e9;
    return frame;
}

void FrameAhead::start(const FrameRequest &request)
{
    cancel();
    stop_.store(false);
    frame_ = std::async(std::launch::async, [this, request] { return draw(request, &stop_); });
}

bool FrameAhead::ready() const
{
    return frame_.valid() && frame_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

AnimationFrame FrameAhead::take()
{
    return frame_.get();
}

void FrameAhead::cancel()
{
    if (!frame_.valid())
        return;
    stop_.store(true);
    frame_.get();
}
