#include "platform/processlimits.h"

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
        if (getrlimit(resource, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
            available = available ? std::min<std::uint64_t>(available, limit.rlim_cur)
                                  : std::uint64_t(limit.rlim_cur);
    }
    return available;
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
