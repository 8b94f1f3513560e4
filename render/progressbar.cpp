#include "progressbar.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr int SegmentsPerCheck = 1 << 18;
constexpr auto QuietTime = std::chrono::seconds(1);
constexpr int BarWidth = 40;
} // namespace

ProgressBar::ProgressBar(std::int64_t total)
    : total_(total), untilCheck_(SegmentsPerCheck), enabled_(isatty(STDERR_FILENO) == 1),
      start_(std::chrono::steady_clock::now())
{
}

ProgressBar::~ProgressBar()
{
    if (shown_)
        std::fprintf(stderr, "\r%*s\r", BarWidth + 24, "");
}

void ProgressBar::check()
{
    untilCheck_ = SegmentsPerCheck;
    done_ += SegmentsPerCheck;
    if (!enabled_ || total_ <= 0 || std::chrono::steady_clock::now() - start_ < QuietTime)
        return;
    const int percent = int(done_ * 100 / total_);
    if (percent == lastPercent_)
        return;
    lastPercent_ = percent;
    shown_ = true;
    const int filled = percent * BarWidth / 100;
    std::fprintf(stderr, "\rvolutra-render [%.*s%*s] %3d%%", filled,
                 "########################################", BarWidth - filled, "", percent);
    std::fflush(stderr);
}
