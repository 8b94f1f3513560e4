#include "frameahead.h"

#include "curvestream.h"
#include "rastersurface.h"

#include <QElapsedTimer>

#include <chrono>

using namespace curlicue;

namespace {
struct Stopped {};
constexpr int SegmentsPerStopCheck = 1 << 16;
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
    frame.picture = QImage(request.size, QImage::Format_RGB32);
    RasterSurface surface(reinterpret_cast<std::uint32_t *>(frame.picture.bits()),
                          request.size.width(), request.size.height(),
                          frame.picture.bytesPerLine() / 4);
    surface.Prepare();
    std::optional<CurveStatistics> statistics;
    if (request.measure)
        statistics.emplace();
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
