// A progress bar on standard error, for renders that take more than a second on a terminal.
#pragma once

#include <chrono>
#include <cstdint>

class ProgressBar {
public:
    // total: the number of segments; the bar stays hidden unless standard error is a terminal.
    explicit ProgressBar(std::int64_t total);
    ~ProgressBar();

    // Called once per segment; looks at the clock only now and then.
    void step()
    {
        if (--untilCheck_ == 0)
            check();
    }

private:
    void check();

    std::int64_t total_;
    std::int64_t done_ = 0;
    int untilCheck_;
    bool enabled_;
    bool shown_ = false;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point start_;
};
