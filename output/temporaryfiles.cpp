#include "temporaryfiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <mutex>
#include <set>

namespace output {

namespace {

std::mutex &listLock()
{
    static std::mutex lock;
    return lock;
}

std::set<std::string> &listed()
{
    static std::set<std::string> files;
    return files;
}

} // namespace

int createTemporaryFile(std::string &pattern)
{
    const std::lock_guard lock(listLock());
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd >= 0) {
        try {
            listed().insert(pattern);
        } catch (...) {
            ::close(fd);
            ::unlink(pattern.c_str());
            errno = ENOMEM;
            return -1;
        }
    }
    return fd;
}

int renameTemporaryFile(const std::string &temporary, const std::string &target)
{
    const std::lock_guard lock(listLock());
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        return errno;
    listed().erase(temporary);
    return 0;
}

void removeTemporaryFile(const std::string &temporary) noexcept
{
    const std::lock_guard lock(listLock());
    ::unlink(temporary.c_str());
    listed().erase(temporary);
}

void removeAllTemporaryFilesForGood() noexcept
{
    listLock().lock(); // never unlocked: the process ends
    for (const std::string &file : listed())
        ::unlink(file.c_str());
    listed().clear();
}

} // namespace output
