/*
 * Settles how many threads the work may use and derives the smaller counts for a curve and its
 * strokes from that. WorkThreads asks the environment, then the machine, on first use and keeps
 * the answer in chosen, which SetWorkThreads can replace.
 */
#include "engine/threadcount.h"

#include "platform/processlimits.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>

namespace curlicue {

namespace {

std::atomic<int> chosen{0}; // 0: not set

int fromEnvironmentOrMachine()
{
    if (const char *text = std::getenv("VOLUTRA_THREADS"))
        if (const std::optional<int> threads = ParseThreadCount(text))
            return *threads;
    return std::clamp(platform::processorsAvailable(), 1, MostThreads);
}

} // namespace

std::optional<int> ParseThreadCount(std::string_view text)
{
    int threads = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), threads);
    // An unread rest, as in "8x", is refused, and so are empty text and numbers too large for int.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || threads < 1
        || threads > MostThreads)
        return std::nullopt;
    return threads;
}

int WorkThreads()
{
    int threads = chosen.load(std::memory_order_relaxed);
    if (threads == 0) {
        threads = fromEnvironmentOrMachine();
        chosen.store(threads, std::memory_order_relaxed);
    }
    return threads;
}

void SetWorkThreads(int threads)
{
    chosen.store(std::clamp(threads, 1, MostThreads), std::memory_order_relaxed);
}

int CurveThreads()
{
    return std::min(WorkThreads(), MostThreadsThatPay);
}

int StrokeThreads()
{
    return std::min(WorkThreads(), MostStrokeThreads);
}

int StyledCurveThreads()
{
    const int curve = CurveThreads();
    // With 8 stroke and 4 curve threads, 12 processors give the curve 4 and 11 give it 2.
    return platform::processorsAvailable() >= StrokeThreads() + curve ? curve : std::min(curve, 2);
}

} // namespace curlicue
