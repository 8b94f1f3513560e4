// The curlicue generator on two cores, segment for segment and bit for bit the same as
// CurlicueGenerator, arithmetic errors included.
//
// The recurrence is sequential, but its costly part need not be. A worker thread runs the
// angle chain (theta, then phi) ahead in fixed-size chunks; the cosines and sines of a chunk's
// known angles are computed in blocks by whichever thread is free, the worker when it is ahead
// or the caller while it waits; the caller then forms the sums in order. Every double operation
// is the generator's own, in its order, so the curve is identical. A chunk records where an
// arithmetic error struck, and Next raises it at exactly the call where CurlicueGenerator would.
// Memory is a fixed ring of chunks, whatever N is.
#pragma once

#include "generator.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <thread>

namespace curlicue {

class PipelinedGenerator {
public:
    PipelinedGenerator(double S, std::int32_t N);
    ~PipelinedGenerator(); // stops the worker, wherever it is
    PipelinedGenerator(const PipelinedGenerator &) = delete;
    PipelinedGenerator &operator=(const PipelinedGenerator &) = delete;

    // The next segment, or false after the last one; throws ArithmeticError as the generator.
    bool Next(CurvePoint &start, CurvePoint &end)
    {
        if (position_ == count_ && !nextChunk())
            return false;
        const double nextX = cosines_[position_] + x_;
        const double nextY = sines_[position_] + y_;
        ++position_;
        start = CurvePoint{x_, y_};
        end = CurvePoint{nextX, nextY};
        x_ = nextX;
        y_ = nextY;
        return true;
    }

    static constexpr int ChunkSteps = 2048;
    static constexpr int BlockSteps = 256;
    static constexpr int RingChunks = 8;

private:
    struct Chunk;

    bool nextChunk();
    void produce(double S, std::int32_t N);
    bool helpOnce();
    static void computeBlock(Chunk &chunk, int block);
    template <typename Ready>
    void waitUntil(Ready &&ready);

    std::unique_ptr<Chunk[]> ring_;
    alignas(64) std::atomic<std::int64_t> produced_{0}; // chunks whose angles are ready
    alignas(64) std::atomic<std::int64_t> consumed_{0}; // chunks the caller has finished
    std::atomic<bool> stop_{false};
    std::thread worker_;

    // The caller's side.
    std::int64_t current_ = -1; // the chunk being read
    const double *cosines_ = nullptr;
    const double *sines_ = nullptr;
    int position_ = 0;
    int count_ = 0;
    double x_ = 0.0;
    double y_ = 0.0;
};

} // namespace curlicue
