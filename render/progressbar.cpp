#include "progressbar.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {
constexpr auto QuietTime = std::chrono::seconds(1);
constexpr int WidestBar = 40;
constexpr int NarrowestBar = 10;
constexpr int DefaultColumns = 80;

// How many characters of the bar's line are on screen; the interrupt thread reads it.
std::atomic<int> shownWidth{0};

int terminalColumns()
{
    winsize size{};
    if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return DefaultColumns;
}

void writeAll(const std::string &text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(STDERR_FILENO, text.data() + done, text.size() - done);
        if (written <= 0)
            return; // a progress line is no output of the run: nothing to report
        done += std::size_t(written);
    }
}

std::string clearing(int width)
{
    std::string line(std::size_t(width) + 2, ' ');
    line.front() = line.back() = '\r';
    return line;
}
} // namespace

ProgressBar::ProgressBar()
    : enabled_(isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now())
{
}

ProgressBar::~ProgressBar()
{
    clearShownLine();
}

void ProgressBar::clearShownLine()
{
    if (const int width = shownWidth.exchange(0); width > 0)
        writeAll(clearing(width));
}

std::string ProgressBar::lineFor(const char *phase, int percent, int columns)
{
    char text[128];
    const int room = columns - 1;
    const std::string label = std::string("volutra-render ") + phase;
    // "volutra-render drawing   [####    ]  42%": the phase padded to nine, then the bar
    const int labelWidth = std::max(24, int(label.size()));
    const int bar = std::min(WidestBar, room - labelWidth - 8);
    int length;
    if (bar >= NarrowestBar) {
        const int filled = percent * bar / 100;
        length =
            std::snprintf(text, sizeof text, "%-24s [%s%*s] %3d%%", label.c_str(),
                          std::string(std::size_t(filled), '#').c_str(), bar - filled, "", percent);
    } else if (room >= labelWidth + 5) {
        length = std::snprintf(text, sizeof text, "%-24s %3d%%", label.c_str(), percent);
    } else if (room >= 4) {
        length = std::snprintf(text, sizeof text, "%3d%%", percent);
    } else {
        return {};
    }
    return std::string(text, std::size_t(std::clamp(length, 0, int(sizeof text) - 1)));
}

void ProgressBar::checkpoint()
{
    if (!enabled_ || total() <= 0 || std::chrono::steady_clock::now() - start_ < QuietTime)
        return;
    const int percent = int(done() * 100 / total());
    if (percent == lastPercent_ || percent > 100)
        return;
    lastPercent_ = percent;
    const std::string line = lineFor(phaseName(), percent, terminalColumns());
    // The last line may have been wider, in a wider terminal: clear it first.
    const int last = shownWidth.exchange(int(line.size()));
    std::string shown = last > int(line.size()) ? clearing(last) : std::string(1, '\r');
    shown += line;
    writeAll(shown);
}
