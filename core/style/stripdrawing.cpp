/*
 * Shares a polyline's drawing among threads by strip while one caller feeds in segments. handOver
 * publishes a filled block by raising handedOver_; in draw, a thread claims a waiting strip, draws
 * the blocks it lacks and releases it. The caller waits when the ring's next room still holds a
 * block some strip needs. lock_ guards the counts and claims but is released while drawing, where
 * the taken mark keeps other threads off the strip.
 */
#include "core/style/stripdrawing.h"

#include "engine/threadstart.h"

#include <algorithm>
#include <limits>

namespace style {

void AddToStrip(StyledRaster &raster, int strip, const PixelPoint *points, const PointsBox *boxes,
                int segments)
{
    raster.visit(strip, [&](auto &layer) {
        for (int first = 0; first < segments; first += BatchSegments) {
            const int count = std::min(BatchSegments, segments - first);
            const PixelPoint *batch = points + first;
            // The layer is still told how many segments were passed over, so its sequence accounts
            // for the whole batch.
            if (layer.misses(boxes[first / BatchSegments])) {
                layer.skip(count);
                continue;
            }
            for (int i = 0; i < count; ++i)
                layer.add(batch[i], batch[i + 1]);
        }
    });
}

// The ring has room for the whole curve up to its limit: 100000 segments give 100000 / 16384 + 1 =
// 7 blocks. At least two let the caller fill one while the threads draw another.
StripDrawing::StripDrawing(StyledRaster &raster, int threads)
    : raster_(raster), blocks_(std::size_t(std::clamp<std::int64_t>(
                           raster.segments() / BlockSegments + 1, 2, MostBlocks))),
      strips_(std::size_t(std::max(raster.strips(), 1)))
{
    const int wanted = std::max(1, std::min(threads, raster.strips()));
    threads_.reserve(std::size_t(wanted));
    // A system that refuses threads (a memory limit their stacks would pass) gets fewer.
    for (int thread = 0; thread < wanted; ++thread) {
        try {
            threads_.push_back(
                curlicue::StartThread([this, thread, wanted] { draw(thread, wanted); }));
        } catch (const curlicue::ThreadStartError &) {
            if (threads_.empty())
                throw;
            // The threads already running were told the wanted number, but use it only to choose
            // where to start looking; waitingStrip goes round all strips, so fewer threads still
            // reach every one.
            break;
        }
    }
}

StripDrawing::~StripDrawing()
{
    // After finish() the list of threads is empty, so this joins nothing a second time.
    end();
}

std::uint64_t StripDrawing::slowest() const
{
    return std::min_element(strips_.begin(), strips_.end(),
                            [](const Strip &a, const Strip &b) { return a.drawn < b.drawn; })
        ->drawn;
}

// A strip no thread holds that has blocks to draw, looking from the given one on; -1 if none.
int StripDrawing::waitingStrip(int from) const
{
    const int count = int(strips_.size());
    for (int i = 0; i < count; ++i) {
        const Strip &strip = strips_[std::size_t((from + i) % count)];
        if (!strip.taken && strip.drawn < handedOver_)
            return (from + i) % count;
    }
    return -1;
}

void StripDrawing::handOver()
{
    Block &block = blocks_[filling_ % blocks_.size()];
    // The boxes are made before the lock is taken, as no thread reads this block until handedOver_
    // passes it. A full batch of 64 segments spans 65 points, sharing its last with the next
    // batch.
    for (int first = 0; first < block.segments; first += BatchSegments)
        block.boxes[std::size_t(first / BatchSegments)] = BoxOf(
            &block.points[std::size_t(first)], std::min(BatchSegments, block.segments - first) + 1);
    std::unique_lock hold(lock_);
    // Block numbers only grow, and the remainder picks the room. With 7 blocks and filling_ now 7,
    // the next block reuses block 0's room, so each strip must have drawn at least 1 block.
    handedOver_ = ++filling_;
    changed_.notify_all();
    // The next block's room is free once every strip has had what it held before.
    changed_.wait(hold, [this] { return slowest() + blocks_.size() > filling_; });
    blocks_[filling_ % blocks_.size()].segments = 0;
}

void StripDrawing::catchUp()
{
    // A partly filled block goes out as it is; the next segment added then starts a new block with
    // its own start point.
    if (blocks_[filling_ % blocks_.size()].segments > 0)
        handOver();
    std::unique_lock hold(lock_);
    changed_.wait(hold, [this] { return slowest() >= handedOver_; });
}

void StripDrawing::finish()
{
    catchUp();
    // Joining comes before the look at failure_, which can then be read without the lock.
    end();
    if (failure_)
        std::rethrow_exception(failure_);
}

void StripDrawing::end()
{
    {
        const std::lock_guard hold(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    for (std::thread &thread : threads_)
        thread.join();
    threads_.clear();
}

void StripDrawing::draw(int thread, int threads)
{
    // Threads start looking at strips of their own, so that they seldom meet.
    int from = int(std::size_t(thread) * strips_.size() / std::size_t(threads));
    std::unique_lock hold(lock_);
    for (;;) {
        const int strip = waitingStrip(from);
        if (strip < 0) {
            // Checked only when no strip is waiting, so an ending thread first draws any blocks it
            // can still claim.
            if (ending_)
                return; // what is left is another thread's, or nothing
            changed_.wait(hold);
            continue;
        }
        Strip &state = strips_[std::size_t(strip)];
        state.taken = true;
        // Both counts are read under the lock, so one claim covers all blocks handed over so far;
        // later ones wait for another claim.
        const std::uint64_t first = state.drawn, last = handedOver_;
        hold.unlock();
        bool failed = false;
        try {
            for (std::uint64_t block = first; block < last; ++block)
                AddToStrip(raster_, strip, blocks_[block % blocks_.size()].points.data(),
                           blocks_[block % blocks_.size()].boxes.data(),
                           blocks_[block % blocks_.size()].segments);
        } catch (...) {
            failed = true;
            hold.lock();
            if (!failure_)
                failure_ = std::current_exception();
            hold.unlock();
        }
        hold.lock();
        state.taken = false;
        state.drawn = failed ? std::numeric_limits<std::uint64_t>::max() : last;
        // This may equal the number of strips; waitingStrip wraps it round to 0.
        from = strip + 1;
        changed_.notify_all();
    }
}

} // namespace style
