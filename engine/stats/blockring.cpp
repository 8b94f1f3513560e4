/*
 * Keeps one process-wide count of reserved bytes against an adjustable limit, without locks.
 */
#include "engine/stats/blockring.h"

#include "platform/processlimits.h"

#include <atomic>

namespace curlicue {

namespace {

std::size_t defaultLimit()
{
    const std::uint64_t available = platform::processMemoryAvailable();
    // Zero available means no limit; the double keeps the product from overflowing.
    return available > 0 ? std::size_t(double(available) / 4 * 3) : std::size_t(-1);
}

std::atomic<std::size_t> &limit()
{
    static std::atomic<std::size_t> bytes{defaultLimit()};
    return bytes;
}

std::atomic<std::size_t> taken{0};

} // namespace

std::size_t BlockMemoryLimit()
{
    return limit().load(std::memory_order_relaxed);
}

void SetBlockMemoryLimit(std::size_t bytes)
{
    limit().store(bytes, std::memory_order_relaxed);
}

bool ReserveBlockMemory(std::size_t bytes)
{
    const std::size_t most = BlockMemoryLimit();
    std::size_t now = taken.load(std::memory_order_relaxed);
    do {
        // Subtracting avoids overflow in now + bytes, and the first test covers a limit lowered
        // below what is already taken. A failed exchange reloads now, so both tests run again on
        // the fresh count.
        if (now > most || bytes > most - now)
            return false;
    } while (!taken.compare_exchange_weak(now, now + bytes, std::memory_order_relaxed));
    return true;
}

void ReleaseBlockMemory(std::size_t bytes)
{
    taken.fetch_sub(bytes, std::memory_order_relaxed);
}

} // namespace curlicue
