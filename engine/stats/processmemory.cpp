/*
 * Takes physical memory as the ceiling and lowers it to the smallest finite soft limit; off Linux
 * the answer is 0.
 */
#include "processmemory.h"

#include <algorithm>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace curlicue {

std::uint64_t ProcessMemoryAvailable()
{
#if defined(__linux__)
    const long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGESIZE);
    // sysconf returns -1 on failure, which the unsigned cast would turn into a huge size.
    std::uint64_t available =
        pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
    for (int resource : {RLIMIT_AS, RLIMIT_DATA}) {
        rlimit limit{};
        // With 0 still meaning unknown, a finite limit replaces it, as min would keep 0.
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            available = available ? std::min<std::uint64_t>(available, limit.rlim_cur)
                                  : std::uint64_t(limit.rlim_cur);
    }
    return available;
#else
    return 0;
#endif
}

} // namespace curlicue
