#include "pipelinedgenerator.h"

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace curlicue {

struct PipelinedGenerator::Chunk {
    double theta[ChunkSteps];
    double cosine[ChunkSteps];
    double sine[ChunkSteps];
    int count = 0;             // steps with a segment
    int blocks = 0;            // blocks of cosines and sines to compute
    bool last = false;         // no segment after these
    std::exception_ptr error;  // raised by the call after the last segment, if set
    alignas(64) std::atomic<int> nextBlock{0};
    alignas(64) std::atomic<int> doneBlocks{0};
};

namespace {
void pause()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#endif
}
} // namespace

PipelinedGenerator::PipelinedGenerator(double S, std::int32_t N)
    : ring_(std::make_unique<Chunk[]>(RingChunks)), worker_([this, S, N] { produce(S, N); })
{
}

PipelinedGenerator::~PipelinedGenerator()
{
    stop_.store(true, std::memory_order_relaxed);
    worker_.join();
}

template <typename Ready>
void PipelinedGenerator::waitUntil(Ready &&ready)
{
    for (int spins = 0; !ready(); ++spins) {
        if (spins < 4096)
            pause();
        else
            std::this_thread::yield();
    }
}

void PipelinedGenerator::computeBlock(Chunk &chunk, int block)
{
    const int first = block * BlockSteps;
    const int last = std::min(first + BlockSteps, chunk.count);
    for (int i = first; i < last; ++i) {
        chunk.cosine[i] = std::cos(chunk.theta[i]);
        chunk.sine[i] = std::sin(chunk.theta[i]);
    }
}

// One block of cosines and sines of a chunk the caller has not finished; false if none is left.
bool PipelinedGenerator::helpOnce()
{
    const std::int64_t produced = produced_.load(std::memory_order_relaxed);
    for (std::int64_t k = consumed_.load(std::memory_order_acquire); k < produced; ++k) {
        Chunk &chunk = ring_[k % RingChunks];
        const int block = chunk.nextBlock.fetch_add(1, std::memory_order_relaxed);
        if (block < chunk.blocks) {
            computeBlock(chunk, block);
            chunk.doneBlocks.fetch_add(1, std::memory_order_release);
            return true;
        }
    }
    return false;
}

// The worker: the angle chain of CurlicueGenerator::Next and its advance, chunk by chunk.
void PipelinedGenerator::produce(double S, std::int32_t N)
{
    double theta = 0.0, phi = 0.0;
    std::int64_t call = 1; // the number of the Next call being prepared
    for (std::int64_t k = 0;; ++k) {
        // A free slot; while the caller is behind, help it along.
        while (k - consumed_.load(std::memory_order_acquire) >= RingChunks) {
            if (stop_.load(std::memory_order_relaxed))
                return;
            if (!helpOnce())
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
            chunk.theta[i++] = theta;
            ++call;
        }
        chunk.count = i;
        chunk.blocks = (i + BlockSteps - 1) / BlockSteps;
        chunk.nextBlock.store(0, std::memory_order_relaxed);
        chunk.doneBlocks.store(0, std::memory_order_relaxed);
        produced_.store(k + 1, std::memory_order_release);
        if (chunk.last)
            break;
    }
    // Everything is produced: help with what the caller has not taken yet.
    while (!stop_.load(std::memory_order_relaxed)
           && consumed_.load(std::memory_order_acquire) < produced_.load(std::memory_order_relaxed))
        if (!helpOnce())
            pause();
}

bool PipelinedGenerator::nextChunk()
{
    for (;;) {
        if (current_ >= 0) {
            const Chunk &finished = ring_[current_ % RingChunks];
            const bool last = finished.last;
            const std::exception_ptr error = finished.error;
            if (last) {
                consumed_.store(current_ + 1, std::memory_order_release); // the worker may end
                if (error)
                    std::rethrow_exception(error);
                return false;
            }
            consumed_.store(current_ + 1, std::memory_order_release);
        }
        ++current_;
        waitUntil([this] { return produced_.load(std::memory_order_acquire) > current_; });
        Chunk &chunk = ring_[current_ % RingChunks];
        for (int block; (block = chunk.nextBlock.fetch_add(1, std::memory_order_relaxed)) < chunk.blocks;) {
            computeBlock(chunk, block);
            chunk.doneBlocks.fetch_add(1, std::memory_order_relaxed);
        }
        waitUntil([&chunk] {
            return chunk.doneBlocks.load(std::memory_order_acquire) == chunk.blocks;
        });
        cosines_ = chunk.cosine;
        sines_ = chunk.sine;
        position_ = 0;
        count_ = chunk.count;
        if (count_ > 0)
            return true;
    }
}

} // namespace curlicue
