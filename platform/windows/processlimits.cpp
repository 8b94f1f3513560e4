/*
 * Works out what this process may use: memory as the machine's physical total lowered by any job
 * limit, processors as those its affinity mask allows.
 */
#include "platform/processlimits.h"

#include <windows.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace platform {

std::uint64_t processMemoryAvailable()
{
    MEMORYSTATUSEX status{};
    // The call fails unless dwLength holds the structure's size.
    status.dwLength = sizeof status;
    std::uint64_t available = GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
    // A job (a container, a build system, a test runner) may allow the process less.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION job{};
    if (QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &job, sizeof job,
                                  nullptr)) {
        const DWORD flags = job.BasicLimitInformation.LimitFlags;
        for (const auto [flag, limit] :
             {std::pair{JOB_OBJECT_LIMIT_PROCESS_MEMORY, job.ProcessMemoryLimit},
              std::pair{JOB_OBJECT_LIMIT_JOB_MEMORY, job.JobMemoryLimit}}) {
            // A limit field counts only when its flag is set. 16 GB in the machine, a 4 GB process
            // limit and an 8 GB job limit give 4 GB; with the total unknown (0), the limits alone
            // decide.
            if ((flags & flag) && limit > 0)
                available = available ? std::min<std::uint64_t>(available, limit) : limit;
        }
    }
    return available;
}

int processorsAvailable()
{
    DWORD_PTR process = 0, system = 0;
    // A mask of 0b1011 gives 3; a failed call or an empty mask falls back to the system's count.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0)
        return std::popcount(std::uint64_t(process));
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    return std::max(1, int(info.dwNumberOfProcessors));
}

void allowAllOpenFiles()
{
    // Files are the system's handles, limited only by memory.
}

} // namespace platform
