#include "progressbar.h"

#include <unistd.h>

#include <cstdio>

namespace {
constexpr auto QuietTime = std::chrono::seconds(1);
constexpr int BarWidth = 40;
constexpr int LineWidth = BarWidth + 40;
} // namespace

ProgressBar::ProgressBar()
    : enabled_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now())
{
}

ProgressBar::~ProgressBar()
{
    if (shown_)
        std::fprintf(stderr, "\r%*s\r", LineWidth, "");
}

void ProgressBar::phase(const char *name, std::int64_t total, int unitsPerCheck)
{
    name_ = name;
    total_ = total;
    done_ = 0;
    unitsPerCheck_ = untilCheck_ = unitsPerCheck > 0 ? unitsPerCheck : 1;
    lastPercent_ = -1;
}

void ProgressBar::check()
{
    untilCheck_ = unitsPerCheck_;
    done_ += unitsPerCheck_;
    if (!enabled_ || total_ <= 0 || std::chrono::steady_clock::now() - start_ < QuietTime)
        return;
    const int percent = int(done_ * 100 / total_);
    if (percent == lastPercent_ || percent > 100)
        return;
    lastPercent_ = percent;
    shown_ = true;
    const int filled = percent * BarWidth / 100;
    std::fprintf(stderr, "\rvolutra-render %-9s [%.*s%*s] %3d%%", name_, filled,
                 "########################################", BarWidth - filled, "", percent);
    std::fflush(stderr);
}
