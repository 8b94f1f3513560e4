#include "pipelinedgenerator.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace curlicue {

// Blocks of one kind of work in a chunk, claimed by either thread.
struct PipelinedGenerator::Tasks {
    alignas(64) std::atomic<int> next{0};
    alignas(64) std::atomic<int> done{0};
    std::atomic<bool> open{false}; // claimable from now on

    void reset()
    {
        next.store(0, std::memory_order_relaxed);
        done.store(0, std::memory_order_relaxed);
        open.store(false, std::memory_order_relaxed);
    }
};

struct PipelinedGenerator::Chunk {
    double theta[ChunkSteps];
    double cosine[ChunkSteps];
    double sine[ChunkSteps];
    double x[ChunkSteps]; // the segments' ends
    double y[ChunkSteps];
    double length[ChunkSteps];
    CurvePoint start{0.0, 0.0}; // where the chunk's first segment starts
    int count = 0;              // steps with a segment
    int blocks = 0;
    bool last = false;          // no segment after these
    std::exception_ptr error;   // raised by the call after the last segment, if set
    Tasks trigonometry;         // cosines and sines
    Tasks measuring;            // lengths, box and hull
};

namespace {

void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}

template <typename Ready>
void waitUntil(Ready &&ready)
{
    for (int spins = 0; !ready(); ++spins) {
        if (spins < 4096)
            pause();
        else
            std::this_thread::yield();
    }
}

} // namespace

PipelinedGenerator::PipelinedGenerator(double S, std::int32_t N, CurveStatistics *measure)
    : ring_(std::make_unique<Chunk[]>(RingChunks)), measure_(measure),
      worker_([this, S, N] { produce(S, N); })
{
}

PipelinedGenerator::~PipelinedGenerator()
{
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable())
        worker_.join();
}

// Runs claimed blocks of the chunk's open task until none is left.
void PipelinedGenerator::runTasks(Chunk &chunk, Tasks &tasks, CurveStatistics &statistics)
{
    for (int block; (block = tasks.next.fetch_add(1, std::memory_order_relaxed)) < chunk.blocks;) {
        const int first = block * BlockSteps;
        const int last = std::min(first + BlockSteps, chunk.count);
        if (&tasks == &chunk.trigonometry) {
            for (int i = first; i < last; ++i) {
                chunk.cosine[i] = std::cos(chunk.theta[i]);
                chunk.sine[i] = std::sin(chunk.theta[i]);
            }
        } else {
            CurvePoint start = first == 0 ? chunk.start : CurvePoint{chunk.x[first - 1], chunk.y[first - 1]};
            for (int i = first; i < last; ++i) {
                const CurvePoint end{chunk.x[i], chunk.y[i]};
                chunk.length[i] = CurveStatistics::SegmentLength(start, end);
                statistics.addPoint(end);
                start = end;
            }
        }
        tasks.done.fetch_add(1, std::memory_order_release);
    }
}

// Some open work of a chunk the caller has not finished; false if there was none.
bool PipelinedGenerator::helpOnce(CurveStatistics &statistics)
{
    const std::int64_t produced = produced_.load(std::memory_order_relaxed);
    for (std::int64_t k = consumed_.load(std::memory_order_acquire); k < produced; ++k) {
        Chunk &chunk = ring_[k % RingChunks];
        for (Tasks *tasks : {&chunk.trigonometry, &chunk.measuring}) {
            if (tasks->open.load(std::memory_order_acquire)
                && tasks->next.load(std::memory_order_relaxed) < chunk.blocks) {
                runTasks(chunk, *tasks, statistics);
                return true;
            }
        }
    }
    return false;
}

// The worker: the angle chain of CurlicueGenerator::Next and its advance, chunk by chunk.
void PipelinedGenerator::produce(double S, std::int32_t N)
{
    // When measuring, the caller has the lengths, box and hull to share out; the worker then
    // also takes the cosines and sines.
    const bool measuring = measure_ != nullptr;
    double theta = 0.0, phi = 0.0;
    std::int64_t call = 1; // the number of the Next call being prepared
    for (std::int64_t k = 0;; ++k) {
        // A free slot; while the caller is behind, help it along.
        while (k - consumed_.load(std::memory_order_acquire) >= RingChunks) {
            if (stop_.load(std::memory_order_relaxed))
                return;
            if (!helpOnce(workerStatistics_))
                pause();
        }
        Chunk &chunk = ring_[k % RingChunks];
        chunk.error = nullptr;
        chunk.last = false;
        int i = 0;
        while (i < ChunkSteps) {
            try {
                if (call > 1) { // the previous step's advance, as the generator does it
                    theta = Mod2Pi(phi + theta);
                    const double turn = TwoPi * S;
                    if (std::isinf(turn) && !std::isinf(S)) [[unlikely]]
                        throwOverflow();
                    phi = Mod2Pi(turn + phi);
                }
                if (call > N) {
                    chunk.last = true;
                    break;
                }
                if (std::isnan(theta)) [[unlikely]]
                    throwInvalidOperation(); // cosine of a NaN
            } catch (...) {
                chunk.error = std::current_exception();
                chunk.last = true;
                break;
            }
            chunk.theta[i] = theta;
            if (measuring) {
                // Computed here, the cosine and sine overlap the next step's angle chain,
                // whose latency leaves the core idle otherwise.
                chunk.cosine[i] = std::cos(theta);
                chunk.sine[i] = std::sin(theta);
            }
            ++i;
            ++call;
        }
        chunk.count = i;
        chunk.blocks = (i + BlockSteps - 1) / BlockSteps;
        chunk.trigonometry.reset();
        chunk.measuring.reset();
        if (measuring) {
            chunk.trigonometry.next.store(chunk.blocks, std::memory_order_relaxed);
            chunk.trigonometry.done.store(chunk.blocks, std::memory_order_relaxed);
        } else {
            chunk.trigonometry.open.store(true, std::memory_order_relaxed);
        }
        produced_.store(k + 1, std::memory_order_release);
        if (chunk.last)
            break;
    }
    // Everything is produced: help with what the caller has not finished.
    while (!stop_.load(std::memory_order_relaxed)
           && consumed_.load(std::memory_order_acquire) < produced_.load(std::memory_order_relaxed))
        if (!helpOnce(workerStatistics_))
            pause();
}

// The caller is done with a chunk: its lengths join the statistics in curve order.
void PipelinedGenerator::finishChunk(Chunk &chunk)
{
    if (measure_) {
        runTasks(chunk, chunk.measuring, ownStatistics_);
        waitUntil([&chunk] {
            return chunk.measuring.done.load(std::memory_order_acquire) == chunk.blocks;
        });
        for (int i = 0; i < chunk.count; ++i)
            ownStatistics_.addSegment(chunk.length[i]);
    }
    consumed_.store(current_ + 1, std::memory_order_release);
}

void PipelinedGenerator::finishMeasuring()
{
    worker_.join(); // it ends once every chunk is consumed; its statistics are then complete
    ownStatistics_.mergePoints(workerStatistics_);
    *measure_ = std::move(ownStatistics_);
    measure_ = nullptr;
}

bool PipelinedGenerator::nextChunk()
{
    if (ended_) {
        if (endError_)
            std::rethrow_exception(endError_);
        return false;
    }
    for (;;) {
        if (current_ >= 0) {
            Chunk &finished = ring_[current_ % RingChunks];
            const bool last = finished.last;
            const std::exception_ptr error = finished.error;
            finishChunk(finished);
            if (last) {
                ended_ = true;
                endError_ = error;
                if (error)
                    std::rethrow_exception(error);
                if (measure_)
                    finishMeasuring();
                return false;
            }
        }
        ++current_;
        waitUntil([this] { return produced_.load(std::memory_order_acquire) > current_; });
        Chunk &chunk = ring_[current_ % RingChunks];
        runTasks(chunk, chunk.trigonometry, ownStatistics_);
        waitUntil([&chunk] {
            return chunk.trigonometry.done.load(std::memory_order_acquire) == chunk.blocks;
        });
        // The sums, in order, exactly as the generator forms them.
        chunk.start = last_;
        double x = last_.x, y = last_.y;
        for (int i = 0; i < chunk.count; ++i) {
            x = chunk.cosine[i] + x;
            y = chunk.sine[i] + y;
            chunk.x[i] = x;
            chunk.y[i] = y;
        }
        if (measure_) {
            if (current_ == 0 && chunk.count > 0)
                ownStatistics_.addPoint(chunk.start); // the curve's first point
            chunk.measuring.open.store(true, std::memory_order_release);
        }
        xs_ = chunk.x;
        ys_ = chunk.y;
        position_ = 0;
        count_ = chunk.count;
        if (count_ > 0)
            return true;
    }
}

} // namespace curlicue
