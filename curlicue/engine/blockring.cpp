#include "blockring.h"

#include <atomic>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace curlicue {

namespace {

std::size_t defaultLimit()
{
#if defined(__linux__)
    double available =
        double(sysconf(_SC_PHYS_PAGES)) * double(sysconf(_SC_PAGESIZE));
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            available = std::min(available, double(limit.rlim_cur));
    }
    if (available > 0)
        return std::size_t(available / 4 * 3);
#endif
    return std::size_t(-1);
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
