/*
 * Asks the system what this process may use: memory, processors and open files. The two queries
 * fall back to a plain value when the system gives no answer, 0 for memory and 1 for processors.
 */
#include "platform/processlimits.h"

#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>

namespace platform {

std::uint64_t processMemoryAvailable()
{
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    std::uint64_t available =
        pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        // Soft limits count, as they are what the kernel enforces. An unknown amount (0) is
        // replaced, since a minimum with 0 would stay 0; 16 GiB of memory under a 4 GiB limit
        // gives 4 GiB.
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            available = available ? std::min<std::uint64_t>(available, limit.rlim_cur)
                                  : std::uint64_t(limit.rlim_cur);
    }
    return available;
}

int processorsAvailable()
{
#ifdef __linux__
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask can hold fewer processors than are online, as under taskset.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
#endif
    const long online = sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? int(online) : 1;
}

void allowAllOpenFiles()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}

} // namespace platform
