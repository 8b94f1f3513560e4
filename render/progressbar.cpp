#include "render/progressbar.h"

#include "platform/console.h"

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
    const int columns = platform::terminalColumns();
    return columns > 0 ? columns : DefaultColumns;
}

// A progress line is no output of the run: a failure to show it is nothing to report.
void writeAll(const std::string &text)
{
    platform::writeStandardError(text);
}

std::string clearing(int width)
{
    std::string line(std::size_t(width) + 2, ' ');
    line.front() = line.back() = '\r';
    return line;
}
} // namespace

ProgressBar::ProgressBar()
    : enabled_(platform::standardErrorIsTerminal()), start_(std::chrono::steady_clock::now())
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
