// How far a long run has come, for whoever shows it or may stop it: the work calls phase() at
// the start of each of its passes and step() for each unit of it, and checkpoint() runs now and
// then. A checkpoint may throw to end the work, as a cancelled one ends.
#pragma once

#include <cstdint>

// Thrown out of work whose progress was cancelled; what it made is dropped as after a failure.
struct WorkCancelled {};

class Progress {
public:
    virtual ~Progress() = default;

    // Starts a pass of total units; checkpoint() runs every unitsPerCheck units.
    void phase(const char *name, std::int64_t total, int unitsPerCheck)
    {
        name_ = name;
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

    // Whether the work is to end: a checkpoint then throws WorkCancelled. Asked from any thread
    // (a sweep's frames ask it on theirs).
    virtual bool cancelled() const { return false; }

    const char *phaseName() const { return name_; }
    std::int64_t done() const { return done_; }
    std::int64_t total() const { return total_; }

protected:
    virtual void started() {}
    virtual void checkpoint() = 0;

private:
    const char *name_ = "";
    std::int64_t total_ = 0;
    std::int64_t done_ = 0;
    int unitsPerCheck_ = 1;
    int untilCheck_ = 1;
};

// The progress of a part of a run done on another thread (a sweep's frame, half a picture): it
// shows nothing, and only checks, every unitsPerCheck units, whether the whole run is cancelled.
class CancelCheck final : public Progress {
public:
    CancelCheck(const Progress &run, const char *name, int unitsPerCheck) : run_(run)
    {
        phase(name, 0, unitsPerCheck);
    }

private:
    void checkpoint() override
    {
        if (run_.cancelled())
            throw WorkCancelled();
    }
    const Progress &run_;
};
