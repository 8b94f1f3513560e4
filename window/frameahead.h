// One frame of an animation of S or of a zoom flight, drawn on a worker thread while the window
// shows the frame before it: the next frame is ready when it is due, and never more than one waits.
#pragma once

#include "core/progress.h"
#include "core/style/style.h"
#include "core/style/styledraster.h"
#include "engine/basics/boundingbox.h"
#include "engine/scalemapping.h"
#include "engine/stats/curvestatistics.h"

#include <QImage>
#include <QString>

#include <atomic>
#include <future>
#include <memory>
#include <optional>

struct AnimationFrame {
    std::int32_t index = -1;
    double S = 0;
    std::int32_t N = 0;
    curlicue::ScaleMapping mapping;          // as drawn
    std::optional<curlicue::CurveView> view; // a flight's frame: the view it shows
    QImage picture; // RGB32 (ARGB32 styled), the drawing area's size in device pixels
    style::Style style;
    std::shared_ptr<const style::StyledRaster> styled; // a styled frame's raster
    QString error;      // an arithmetic fault ended the frame; the segments before it stay
    double seconds = 0; // the time its drawing took
    // When measured, as the statistics window shows them.
    std::optional<curlicue::CurveMeasures> measures;
    curlicue::BoundingBox<std::int64_t> pixels;
};

struct FrameRequest {
    std::int32_t index;
    double S;
    std::int32_t N;
    curlicue::ScaleMapping mapping;
    QSize size;
    bool measure;
    style::Style style;
    std::optional<curlicue::CurveView> view; // a flight's frame, whose mapping is its view's
};

class FrameAhead {
public:
    // Segments between two looks whether the frame is dropped: a few milliseconds' worth.
    static constexpr int SegmentsPerStopCheck = 1 << 16;

    ~FrameAhead() { cancel(); }

    // Starts drawing a frame; a frame in flight is dropped first.
    void start(const FrameRequest &request);
    bool ready() const;
    // The frame started last; waits for it.
    AnimationFrame take();
    // Drops the frame in flight: it stops within a few milliseconds.
    void cancel();

    // The frame drawn on the calling thread; the progress (if any) may stop it.
    static AnimationFrame draw(const FrameRequest &request, Progress *progress);

private:
    std::future<AnimationFrame> frame_;
    StopRequest stop_{SegmentsPerStopCheck};
};
