// The progress of the window's long work on a worker thread, as the window's thread reads it: the
// pass under way and how far it has come, and whether the work is asked to stop. At each
// checkpoint the worker may also do something of its own (a drawing shows what it has drawn).
#pragma once

#include "core/progress.h"

#include <atomic>
#include <functional>

class WorkProgress final : public Progress {
public:
    // Before the work starts.
    void restart();
    // Any thread: the work throws WorkCancelled at its next checkpoint.
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    bool cancelled() const override { return stop_.load(std::memory_order_relaxed); }

    // The worker: what it does at each checkpoint, before it looks whether to stop, and whether
    // the next checkpoint will look at the drawing (asked just before it, where work on threads
    // needs to know).
    void setCheckpointHook(std::function<void()> hook, std::function<bool()> looks = {})
    {
        hook_ = std::move(hook);
        looks_ = std::move(looks);
    }
    bool looksAtWork() override { return looks_ && looks_(); }

    // The window's thread: the pass and the fraction of it done, from 0 to 1.
    Phase pass() const { return pass_.load(std::memory_order_relaxed); }
    double fraction() const { return fraction_.load(std::memory_order_relaxed); }

private:
    void started() override;
    void checkpoint() override;
    void publish();

    std::atomic<bool> stop_{false};
    std::atomic<Phase> pass_{Phase::Drawing};
    std::atomic<double> fraction_{0};
    std::function<void()> hook_;
    std::function<bool()> looks_;
};
