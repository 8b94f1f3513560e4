// The curlicue generator on the cores a curve takes (CurveThreads), segment for segment and bit
// for bit the same as CurlicueGenerator, arithmetic errors included, and optionally measuring
// the curve as CurveStatistics::add would.
//
// The recurrence is sequential, but its costly parts need not be. A worker thread runs the
// angle chain (theta, then phi) ahead in fixed-size chunks. The cosines and sines of a chunk's
// known angles are computed in blocks by whichever thread is free: helper threads beyond the
// two, and the worker, which takes as many along with the angles as keeps it and the caller
// equally busy. With one thread the caller runs CurlicueGenerator itself. The caller then forms the
// sums in order, and with them, when measuring, the segments' lengths and their total; the points
// join the box and the hull chunk by chunk, by whichever thread is free, while the caller reads on:
// in curve order, or, while the hull is slow going, also two chunks at once into statistics of
// each thread's own, joined at the end. Every double operation is the generator's own, in its
// order, so the curve is identical. A chunk records where an arithmetic error struck, and Next
// raises it at exactly the call where CurlicueGenerator would. Memory is a fixed ring of
// chunks, whatever N is.
#pragma once

#include "engine/generator.h"
#include "engine/stats/curvestatistics.h"
#include "engine/threadcount.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace curlicue {

class PipelinedGenerator {
public:
    // measure: statistics to add the curve's segments to (once Next has returned false),
    // or nullptr. threads: the caller's, the worker's and helpers'.
    PipelinedGenerator(double S, std::int32_t N, CurveStatistics *measure = nullptr,
                       int threads = CurveThreads());
    ~PipelinedGenerator(); // stops the threads, wherever they are
    PipelinedGenerator(const PipelinedGenerator &) = delete;
    PipelinedGenerator &operator=(const PipelinedGenerator &) = delete;

    // The next segment, or false after the last one; throws ArithmeticError as the generator.
    bool Next(CurvePoint &start, CurvePoint &end)
    {
        if (position_ == count_ && !nextChunk())
            return false;
        start = last_;
        end = CurvePoint{xs_[position_], ys_[position_]};
        ++position_;
        last_ = end;
        return true;
    }

    static constexpr int ChunkSteps = 2048;
    // Curves shorter than this take no helpers: they are drawn before helpers would pay for
    // their start (and their stacks).
    static constexpr std::int32_t HelpersFrom = 1 << 18;
    static constexpr int BlockSteps = 256;
    static constexpr int RingChunks = 16;

private:
    struct Chunk;
    struct Tasks;

    static std::unique_ptr<Chunk[]> allocateRing(int chunks);
    void startHelpers(int helpers);
    void stopThreads();
    bool nextChunk();
    bool nextAlone();
    void help(CurveStatistics *spare);
    bool trigonometryOnce();
    void finishMeasuring();
    void produce(double S, std::int32_t N);
    bool helpOnce();
    void idle();
    void raiseMeasureError();
    bool measureOnce(CurveStatistics &spare);
    void runTrigonometry(Chunk &chunk);
    std::int64_t firstTaken() const;

    std::optional<CurlicueGenerator> alone_; // one thread: the caller's own
    std::unique_ptr<Chunk[]> ring_;
    CurveStatistics *measure_;
    int helperCount_;
    alignas(64) std::atomic<std::int64_t> produced_{0}; // chunks whose angles are ready
    alignas(64) std::atomic<std::int64_t> read_{0};     // chunks the caller is done with
    // When measuring: chunks whose sums are formed, those taken to be measured, and those
    // measured, all before them too. A slot is free again once its chunk is both read and
    // measured.
    alignas(64) std::atomic<std::int64_t> formed_{0};
    alignas(64) std::atomic<std::int64_t> claimed_{0};
    alignas(64) std::atomic<std::int64_t> measured_{0};
    alignas(64) std::atomic<bool> measuring_{
        false};                                   // a thread is adding points to curveStatistics_
    std::atomic<bool> busyHull_{false};           // curveStatistics_ took long for the last chunk
    alignas(64) CurveStatistics curveStatistics_; // the curve's box and hull, in curve order
    // The worker's, the caller's and each helper's, when the hull is busy.
    alignas(64) CurveStatistics workerSpare_;
    alignas(64) CurveStatistics callerSpare_;
    std::vector<std::unique_ptr<CurveStatistics>> helperSpares_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> producedAll_{false}; // the worker has produced the last chunk
    std::atomic<bool> measureFailed_{false};
    std::mutex measureErrorMutex_;
    std::exception_ptr measureError_;            // what ended the measuring, for the caller
    alignas(64) std::atomic<int> callerIdle_{0}; // the caller's waits since the worker looked
    std::thread worker_;
    std::vector<std::thread> helpers_;

    // The caller's side.
    std::int64_t current_ = -1; // the chunk being read
    const double *xs_ = nullptr;
    const double *ys_ = nullptr;
    int position_ = 0;
    int count_ = 0;
    CurvePoint last_{0.0, 0.0};     // the end of the last segment handed out
    CurveStatistics ownStatistics_; // the segments' lengths
    bool ended_ = false;
    std::exception_ptr endError_;
};

} // namespace curlicue
