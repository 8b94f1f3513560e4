#include "engine/pipelinedgenerator.h"

#include "engine/exactmath/exactmath.h"

#include "engine/basics/outofmemory.h"
#include "engine/threadstart.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace curlicue {

// Blocks of one kind of work in a chunk, claimed by either thread from the chunk's production
// on.
struct PipelinedGenerator::Tasks {
    alignas(64) std::atomic<int> next{0};
    alignas(64) std::atomic<int> done{0};
};

struct PipelinedGenerator::Chunk {
    double theta[ChunkSteps];
    double cosine[ChunkSteps];
    double sine[ChunkSteps];
    double x[ChunkSteps]; // the segments' ends
    double y[ChunkSteps];
    double length[ChunkSteps];         // when measuring: the segments' lengths
    CurvePoint start{0.0, 0.0};        // where the chunk's first segment starts
    int count = 0;                     // steps with a segment
    std::atomic<int> blocks{0};        // read by helpers that may be looking at an older chunk
    bool last = false;                 // no segment after these
    std::exception_ptr error;          // raised by the call after the last segment, if set
    Tasks trigonometry;                // cosines and sines
    std::atomic<bool> measured{false}; // when measuring: its points have joined the statistics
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

PipelinedGenerator::PipelinedGenerator(double S, std::int32_t N, CurveStatistics *measure,
                                       int threads)
    : measure_(measure), helperCount_(N >= HelpersFrom ? std::max(0, threads - 2) : 0)
{
    if (threads <= 1) {
        alone_.emplace(S, N);
        ring_ = allocateRing(1);
        return;
    }
    ring_ = allocateRing(RingChunks);
    worker_ = StartThread([this, S, N] { produce(S, N); });
    startHelpers(helperCount_);
}

std::unique_ptr<PipelinedGenerator::Chunk[]> PipelinedGenerator::allocateRing(int chunks)
{
    try {
        return std::make_unique<Chunk[]>(std::size_t(chunks));
    } catch (const std::bad_alloc &) {
        throw OutOfMemory(
            "the generator's %llu kB of buffers",
            static_cast<unsigned long long>(sizeof(Chunk) * std::size_t(chunks) / 1024));
    }
}

void PipelinedGenerator::startHelpers(int helpers)
{
    try {
        for (int i = 0; i < helpers; ++i) {
            CurveStatistics *spare = nullptr;
            if (measure_)
                spare = helperSpares_.emplace_back(std::make_unique<CurveStatistics>()).get();
            helpers_.push_back(StartThread([this, spare] { help(spare); }));
        }
    } catch (...) {
        stopThreads();
        throw;
    }
}

void PipelinedGenerator::stopThreads()
{
    stop_.store(true, std::memory_order_relaxed);
    if (worker_.joinable())
        worker_.join();
    for (std::thread &helper : helpers_)
        if (helper.joinable())
            helper.join();
}

PipelinedGenerator::~PipelinedGenerator()
{
    stopThreads();
}

// Computes claimed blocks of the chunk's cosines and sines until none is left.
void PipelinedGenerator::runTrigonometry(Chunk &chunk)
{
    Tasks &tasks = chunk.trigonometry;
    // Claiming a block of a chunk made ready since the claimer looked synchronises with its
    // making (next is stored last, releasing); a claim on an older, finished chunk finds none.
    for (int block; (block = tasks.next.fetch_add(1, std::memory_order_acq_rel))
                    < chunk.blocks.load(std::memory_order_relaxed);) {
        const int first = block * BlockSteps;
        const int last = std::min(first + BlockSteps, chunk.count);
        exactmath::SinCosMany(chunk.theta + first, chunk.sine + first, chunk.cosine + first,
                              last - first);
        tasks.done.fetch_add(1, std::memory_order_release);
    }
}

// The oldest chunk whose slot is still taken.
std::int64_t PipelinedGenerator::firstTaken() const
{
    const std::int64_t read = read_.load(std::memory_order_acquire);
    return measure_ ? std::min(read, measured_.load(std::memory_order_acquire)) : read;
}

// The worker's spare time: some open work, measuring first since it frees slots; false if
// there was none. Cosines are taken from the newest chunk, farthest from the one the caller
// reads, so that the caller seldom waits for a block the worker has begun.
bool PipelinedGenerator::helpOnce()
{
    if (measureOnce(workerSpare_))
        return true;
    return trigonometryOnce();
}

// Cosines and sines of the newest chunk that has blocks open; false if none has.
bool PipelinedGenerator::trigonometryOnce()
{
    const std::int64_t first = firstTaken();
    for (std::int64_t k = produced_.load(std::memory_order_acquire); k-- > first;) {
        Chunk &chunk = ring_[k % RingChunks];
        if (chunk.trigonometry.next.load(std::memory_order_relaxed)
            < chunk.blocks.load(std::memory_order_relaxed)) {
            runTrigonometry(chunk);
            return true;
        }
    }
    return false;
}

// A helper: chunks to measure, when measuring (into its spare while the hull is busy), and
// cosines and sines wherever blocks are open, until the last chunk is produced and none is left.
void PipelinedGenerator::help(CurveStatistics *spare)
{
    for (int spins = 0; !stop_.load(std::memory_order_relaxed);) {
        const bool all = producedAll_.load(std::memory_order_acquire);
        if ((spare && measureOnce(*spare)) || trigonometryOnce()) {
            spins = 0;
            continue;
        }
        if (all)
            return;
        // Waiting long for the chain, a helper gives its core up, to whatever else runs.
        if (++spins < 4096)
            pause();
        else if (spins < 8192)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
}

// The points of the next chunk whose sums are formed join a box and a hull. Mostly they join
// curveStatistics_, one chunk at a time and in curve order, whichever thread gets there first: the
// hull then grows as the curve does, at its gap in constant time a point. Where the curve
// keeps the hull busier than that, say swinging to and fro along its edge, chunks go at the
// same time to spare, the calling thread's own statistics, to be joined at the end. False if
// nothing was done.
bool PipelinedGenerator::measureOnce(CurveStatistics &spare)
{
    if (!measure_)
        return false;
    std::int64_t m = claimed_.load(std::memory_order_acquire);
    if (m >= formed_.load(std::memory_order_acquire))
        return false;
    const bool inOrder = !measuring_.load(std::memory_order_relaxed)
                         && !measuring_.exchange(true, std::memory_order_acquire);
    if (!inOrder && !busyHull_.load(std::memory_order_relaxed))
        return false;
    if (!claimed_.compare_exchange_strong(m, m + 1, std::memory_order_acq_rel)) {
        if (inOrder)
            measuring_.store(false, std::memory_order_release);
        return true; // another thread took it; try again
    }
    Chunk &chunk = ring_[m % RingChunks];
    CurveStatistics &statistics = inOrder ? curveStatistics_ : spare;
    const std::size_t slow = statistics.hull().slowWork();
    // A hull that cannot grow (out of memory) ends the measuring: the error goes to the
    // caller, whichever thread met it, and the chunks still count as done so that no thread
    // waits for them.
    if (!measureFailed_.load(std::memory_order_acquire)) {
        try {
            if (m == 0 && chunk.count > 0)
                statistics.addPoint(chunk.start); // the curve's first point
            statistics.addPoints(chunk.start, chunk.x, chunk.y, chunk.length, chunk.count);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(measureErrorMutex_);
            if (!measureError_)
                measureError_ = std::current_exception();
            measureFailed_.store(true, std::memory_order_release);
        }
    }
    if (inOrder) {
        busyHull_.store(statistics.hull().slowWork() - slow > std::size_t(chunk.count) / 8,
                        std::memory_order_relaxed);
        measuring_.store(false, std::memory_order_release);
    }
    chunk.measured.store(true, std::memory_order_release);
    // Chunks may finish out of order; measured_ counts those finished without a gap.
    for (std::int64_t k = measured_.load(std::memory_order_acquire);
         k < claimed_.load(std::memory_order_acquire)
         && ring_[k % RingChunks].measured.load(std::memory_order_acquire);)
        if (measured_.compare_exchange_weak(k, k + 1, std::memory_order_acq_rel))
            ++k;
    return true;
}

// A moment with nothing to do: memory the hull may soon grow into is readied, else the thread
// pauses. The hull, measured in curve order, is the one that grows by millions of vertices.
void PipelinedGenerator::idle()
{
    if (measure_)
        curveStatistics_.hull().prepareGrowth();
    pause();
}

// The worker: the angle chain of CurlicueGenerator::Next and its advance, chunk by chunk.
void PipelinedGenerator::produce(double S, std::int32_t N)
{
    // The worker computes the cosines and sines of the first `fused` blocks of each chunk
    // along with the angles, where they overlap the angle chain's latency, and leaves the
    // rest to whichever thread is free. How many it keeps follows who waited more since the
    // last chunk: an idle worker takes one block more, an idle caller gives it one less. Who
    // computes a cosine changes nothing in it.
    constexpr int ChunkBlocks = ChunkSteps / BlockSteps;
    int fused = measure_ != nullptr && helperCount_ == 0 ? ChunkBlocks : 0;
    int workerIdle = 0;
    double theta = 0.0, phi = 0.0;
    std::int64_t call = 1; // the number of the Next call being prepared
    for (std::int64_t k = 0;; ++k) {
        // A free slot; while the caller is behind, help it along.
        const int callerIdle = callerIdle_.exchange(0, std::memory_order_relaxed);
        if (workerIdle > callerIdle)
            fused = std::min(fused + 1, ChunkBlocks);
        else if (callerIdle > workerIdle)
            fused = std::max(fused - 1, 0);
        workerIdle = 0;
        while (k - firstTaken() >= RingChunks) {
            if (stop_.load(std::memory_order_relaxed))
                return;
            if (helpOnce())
                continue;
            // Far ahead of a caller that is busy with what it draws, the worker gives its core
            // up to whatever else runs: the ring still holds a long stretch for the caller.
            if (++workerIdle < 8192)
                idle();
            else
                std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        Chunk &chunk = ring_[k % RingChunks];
        chunk.error = nullptr;
        chunk.last = false;
        chunk.measured.store(false, std::memory_order_relaxed);
        int i = 0, fusedDone = 0;
        const int fusedSteps = fused * BlockSteps;
        while (i < ChunkSteps) {
            try {
                if (call > 1) // the previous step's advance, as the generator does it
                    AdvanceAngles(theta, phi, S);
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
            // Computed here, four at a time a few steps behind, the cosines and sines overlap
            // the angle chain, whose latency leaves the core idle otherwise.
            if (i - fusedDone >= 8 && fusedDone + 4 <= fusedSteps) {
                exactmath::SinCosMany(chunk.theta + fusedDone, chunk.sine + fusedDone,
                                      chunk.cosine + fusedDone, 4);
                fusedDone += 4;
            }
            ++i;
            ++call;
        }
        if (const int end = std::min(i, fusedSteps); end > fusedDone)
            exactmath::SinCosMany(chunk.theta + fusedDone, chunk.sine + fusedDone,
                                  chunk.cosine + fusedDone, end - fusedDone);
        chunk.count = i;
        const int blocks = (i + BlockSteps - 1) / BlockSteps;
        chunk.blocks.store(blocks, std::memory_order_relaxed);
        const int computed = std::min(fused, blocks);
        // done before next: a block claimed through next is counted after the reset.
        chunk.trigonometry.done.store(computed, std::memory_order_relaxed);
        chunk.trigonometry.next.store(computed, std::memory_order_release);
        produced_.store(k + 1, std::memory_order_release);
        if (chunk.last)
            break;
    }
    producedAll_.store(true, std::memory_order_release);
    // Everything is produced: help with what the caller has not finished.
    while (!stop_.load(std::memory_order_relaxed)
           && firstTaken() < produced_.load(std::memory_order_relaxed))
        if (!helpOnce())
            idle();
}

void PipelinedGenerator::finishMeasuring()
{
    // The worker ends once every chunk is measured; help it with the last ones.
    while (measured_.load(std::memory_order_acquire) < produced_.load(std::memory_order_acquire))
        if (!measureOnce(callerSpare_))
            pause();
    raiseMeasureError();
    worker_.join();
    for (std::thread &helper : helpers_) // done: nothing is left to measure or compute
        helper.join();
    ownStatistics_.mergePoints(curveStatistics_);
    ownStatistics_.mergePoints(workerSpare_);
    ownStatistics_.mergePoints(callerSpare_);
    for (const std::unique_ptr<CurveStatistics> &spare : helperSpares_)
        ownStatistics_.mergePoints(*spare);
    *measure_ = std::move(ownStatistics_);
    measure_ = nullptr;
}

// Raises the error that ended the measuring, on the caller's thread.
void PipelinedGenerator::raiseMeasureError()
{
    if (measureFailed_.load(std::memory_order_acquire)) {
        const std::lock_guard<std::mutex> lock(measureErrorMutex_);
        std::rethrow_exception(measureError_);
    }
}

// One thread: the next chunk of segments from the caller's own generator, measured as they come.
bool PipelinedGenerator::nextAlone()
{
    if (ended_) {
        if (endError_)
            std::rethrow_exception(endError_);
        return false;
    }
    Chunk &chunk = ring_[0];
    int i = 0;
    try {
        CurvePoint start, end;
        while (i < ChunkSteps && alone_->Next(start, end)) {
            if (measure_)
                measure_->add(start, end);
            chunk.x[i] = end.x;
            chunk.y[i] = end.y;
            ++i;
        }
        ended_ = i < ChunkSteps;
    } catch (...) {
        ended_ = true;
        endError_ = std::current_exception();
    }
    xs_ = chunk.x;
    ys_ = chunk.y;
    position_ = 0;
    count_ = i;
    if (i > 0)
        return true;
    if (endError_)
        std::rethrow_exception(endError_);
    return false;
}

bool PipelinedGenerator::nextChunk()
{
    if (alone_)
        return nextAlone();
    raiseMeasureError();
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
            read_.store(current_ + 1, std::memory_order_release);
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
        // Waiting for the worker: measure what has been read meanwhile.
        for (int spins = 0; produced_.load(std::memory_order_acquire) <= current_;) {
            raiseMeasureError();
            if (measureOnce(callerSpare_))
                continue;
            callerIdle_.fetch_add(1, std::memory_order_relaxed);
            if (++spins < 4096)
                idle();
            else
                std::this_thread::yield();
        }
        Chunk &chunk = ring_[current_ % RingChunks];
        runTrigonometry(chunk);
        waitUntil([&chunk] {
            return chunk.trigonometry.done.load(std::memory_order_acquire)
                   == chunk.blocks.load(std::memory_order_relaxed);
        });
        // The sums, in order, exactly as the generator forms them; when measuring, with the
        // segments' lengths, which join in curve order.
        chunk.start = last_;
        if (measure_) {
            ownStatistics_.addSteps(chunk.start, chunk.cosine, chunk.sine, chunk.count, chunk.x,
                                    chunk.y, chunk.length);
            formed_.store(current_ + 1, std::memory_order_release);
        } else {
            double x = last_.x, y = last_.y;
            for (int i = 0; i < chunk.count; ++i) {
                x = chunk.cosine[i] + x;
                y = chunk.sine[i] + y;
                chunk.x[i] = x;
                chunk.y[i] = y;
            }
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
