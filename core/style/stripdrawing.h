// A styled raster's strips drawn on several threads at once. The caller hands the curve's
// points over in order; they gather in blocks of a ring. A thread takes a strip no other thread
// holds and draws into it the blocks it has not had yet, in order, then takes another: a strip's
// pixels see the same segments in the same order as on one thread, to the bit. A curve runs
// through a few strips at a time, so the ring holds a long stretch of it (a million segments)
// for the threads to find work in every strip; its memory is the same whatever the curve's
// length, and less for a shorter curve.
#pragma once

#include "core/style/styledraster.h"

#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace style {

// Segments are passed over a batch at a time where a strip's rows are far from them.
inline constexpr int BatchSegments = 64;

// The segments into the strip. points: the first one's start, then each one's end; boxes: each
// batch's box (of its start and its segments' ends).
void AddToStrip(StyledRaster &raster, int strip, const PixelPoint *points, const PointsBox *boxes,
                int segments);

class StripDrawing {
public:
    // Starts min(threads, strips) threads, or as many as the system allows, for the raster's
    // curve; throws curlicue::ThreadStartError where it refuses every one.
    StripDrawing(StyledRaster &raster, int threads);
    // Ends the threads, what was handed over drawn or not.
    ~StripDrawing();
    StripDrawing(const StripDrawing &) = delete;
    StripDrawing &operator=(const StripDrawing &) = delete;

    // The polyline's next segment; from is the previous one's to, but for the first.
    void add(PixelPoint from, PixelPoint to)
    {
        Block &block = blocks_[filling_ % blocks_.size()];
        if (block.segments == 0)
            block.points[0] = from;
        block.points[std::size_t(++block.segments)] = to;
        if (block.segments == BlockSegments)
            handOver();
    }
    // Waits until every segment handed over is drawn, so that the raster may be read.
    void catchUp();
    // Draws what is left and ends the threads; rethrows a thread's failure.
    void finish();

private:
    static constexpr int BlockSegments = 1 << 14;
    static constexpr std::int64_t MostBlocks = 64;
    struct Block {
        std::array<PixelPoint, BlockSegments + 1> points;
        std::array<PointsBox, BlockSegments / BatchSegments> boxes;
        int segments = 0;
    };

    struct Strip {
        std::uint64_t drawn = 0; // blocks
        bool taken = false;      // by a thread drawing into it
    };

    void handOver();
    void draw(int thread, int threads); // threads: as many as were asked for
    void end();
    std::uint64_t slowest() const; // the fewest blocks a strip has had
    int waitingStrip(int from) const;

    StyledRaster &raster_;
    std::vector<Block> blocks_;
    std::uint64_t filling_ = 0; // the block being filled, counted from the start
    std::mutex lock_;
    std::condition_variable changed_;
    // Under lock_:
    std::uint64_t handedOver_ = 0; // blocks
    std::vector<Strip> strips_;
    bool ending_ = false;
    std::exception_ptr failure_; // the first to happen
    std::vector<std::thread> threads_;
};

} // namespace style
