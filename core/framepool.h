// Frames rendered on worker threads and handed out in frame order, with a bounded number in
// flight, so that memory stays the same whatever the number of frames. A worker hands its frame
// over into a slot made beforehand: with memory short, nothing it does after the frame can fail.
#pragma once

#include "engine/threadcount.h"
#include "engine/threadstart.h"

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

template <typename Result>
class FramePool {
public:
    // render(frame) runs on the workers; an exception it throws is kept and rethrown by take.
    FramePool(std::int32_t frames, std::function<Result(std::int32_t)> render)
        : frames_(frames), render_(std::move(render))
    {
        const unsigned cores = unsigned(curlicue::WorkThreads());
        ahead_ = std::int32_t(cores) + 1;
        slots_.resize(std::size_t(ahead_));
        workers_.reserve(cores);
        try {
            for (unsigned i = 0; i < cores; ++i)
                workers_.push_back(curlicue::StartThread([this] { work(); }));
        } catch (...) {
            stop(); // the workers that did start
            throw;
        }
    }

    ~FramePool() { stop(); }

    // How many frames may be held at once, waiting or being rendered.
    std::int32_t inFlight() const { return ahead_; }

    // The result of the next frame in order; waits for it.
    Result take()
    {
        std::unique_lock lock(mutex_);
        Slot &slot = slotOf(taken_);
        changed_.wait(lock, [&] { return slot.frame == taken_; });
        Outcome outcome = std::move(*slot.outcome);
        slot.outcome.reset();
        slot.frame = -1;
        ++taken_;
        lock.unlock();
        changed_.notify_all();
        if (outcome.error)
            std::rethrow_exception(outcome.error);
        return std::move(outcome.result);
    }

private:
    void stop()
    {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        for (std::thread &worker : workers_)
            worker.join();
    }

    struct Outcome {
        Result result;
        std::exception_ptr error;
    };
    // The frames in flight lie within ahead_ of the next one to be taken: frame f has slot
    // f % ahead_ to itself.
    struct Slot {
        std::int32_t frame = -1; // the frame whose outcome is here, or -1
        std::optional<Outcome> outcome;
    };
    Slot &slotOf(std::int32_t frame) { return slots_[std::size_t(frame % ahead_)]; }

    void work()
    {
        for (;;) {
            std::int32_t frame;
            {
                std::unique_lock lock(mutex_);
                changed_.wait(
                    lock, [this] { return stop_ || next_ >= frames_ || next_ - taken_ < ahead_; });
                if (stop_ || next_ >= frames_)
                    return;
                frame = next_++;
            }
            Outcome outcome;
            try {
                outcome.result = render_(frame);
            } catch (...) {
                outcome.error = std::current_exception();
            }
            {
                const std::lock_guard lock(mutex_);
                if (outcome.error)
                    next_ = frames_; // a sequential run would stop at the first failure
                Slot &slot = slotOf(frame);
                slot.outcome.emplace(std::move(outcome));
                slot.frame = frame;
            }
            changed_.notify_all();
        }
    }

    const std::int32_t frames_;
    const std::function<Result(std::int32_t)> render_;
    std::int32_t ahead_ = 2;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::int32_t next_ = 0;  // the next frame to start
    std::int32_t taken_ = 0; // frames handed out
    std::vector<Slot> slots_;
    bool stop_ = false;
    std::vector<std::thread> workers_;
};
