#include "platform/processlimits.h"

#include <windows.h>

#include <algorithm>

namespace platform {

std::uint64_t processMemoryAvailable()
{
    MEMORYSTATUSEX status{};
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
            if ((flags & flag) && limit > 0)
                available = available ? std::min<std::uint64_t>(available, limit) : limit;
        }
    }
    return available;
}

void allowAllOpenFiles()
{
    // Files are the system's handles, limited only by memory.
}

} // namespace platform
