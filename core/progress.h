// How far a long run has come, for whoever shows it or may stop it: the work calls phase() at
// the start of each of its passes and step() for each unit of it, and checkpoint() runs now and
// then. A checkpoint may throw to end the work, as a cancelled one ends.
#pragma once

#include <cstdint>

#include <atomic>

// Thrown out of work whose progress was cancelled; what it made is dropped as after a failure.
struct WorkCancelled {};

// The passes of a run: the fit's pass over the curve, measuring without drawing, drawing,
// encoding the picture, a sweep's frames as they come and one frame's own drawing.
enum class Phase { Fitting, Measuring, Drawing, Encoding, Frames, Frame };
// The pass as a progress line names it: "fitting", "drawing", …
const char *PhaseName(Phase phase);

class Progress {
public:
    virtual ~Progress() = default;

    // Starts a pass of total units; checkpoint() runs every unitsPerCheck units.
    void phase(Phase phase, std::int64_t total, int unitsPerCheck)
    {
        phase_ = phase;
        total_ = total;
        done_ = 0;
        unitsPerCheck_ = untilCheck_ = unitsPerCheck > 0 ? unitsPerCheck : 1;
        started();
    }

    // Called once a unit; looks further only now and then.
    void step()
    {
        if (--untilCheck_ == 0) {
            untilCheck_ = unitsPerCheck_;
            done_ += unitsPerCheck_;
            checkpoint();
        }
    }

    // Whether the next step runs a checkpoint, and whether that checkpoint looks at what the
    // work has made (a picture shown as it is drawn): work spread over threads brings them into
    // step first, for that checkpoint only.
    bool checksNext() const { return untilCheck_ == 1; }
    virtual bool looksAtWork() { return false; }

    // Whether the work is to end: a checkpoint then throws WorkCancelled. Asked from any thread
    // (a sweep's frames ask it on theirs).
    virtual bool cancelled() const { return false; }

    Phase phase() const { return phase_; }
    const char *phaseName() const { return PhaseName(phase_); }
    std::int64_t done() const { return done_; }
    std::int64_t total() const { return total_; }

protected:
    virtual void started() {}
    virtual void checkpoint() = 0;

private:
    Phase phase_ = Phase::Drawing;
    std::int64_t total_ = 0;
    std::int64_t done_ = 0;
    int unitsPerCheck_ = 1;
    int untilCheck_ = 1;
};

// The progress of a part of a run done on another thread (a sweep's frame, half a picture): it
// shows nothing, and only checks, every unitsPerCheck units, whether the whole run is cancelled.
class CancelCheck final : public Progress {
public:
    CancelCheck(const Progress &run, Phase pass, int unitsPerCheck) : run_(run)
    {
        phase(pass, 0, unitsPerCheck);
    }

private:
    void checkpoint() override
    {
        if (run_.cancelled())
            throw WorkCancelled();
    }
    const Progress &run_;
};

// The progress of work that shows nothing and ends when asked, from any thread: an animation's
// frame drawn ahead.
class StopRequest final : public Progress {
public:
    explicit StopRequest(int unitsPerCheck) { phase(Phase::Frame, 0, unitsPerCheck); }
    void requestStop() { stop_.store(true, std::memory_order_relaxed); }
    void reset() { stop_.store(false, std::memory_order_relaxed); }
    bool cancelled() const override { return stop_.load(std::memory_order_relaxed); }

private:
    void checkpoint() override
    {
        if (cancelled())
            throw WorkCancelled();
    }
    std::atomic<bool> stop_{false};
};
