#include "platform/posix/temporaryfiles.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <set>
#include <utility>

namespace output {

namespace {

constexpr int Attempts = 100;
constexpr std::size_t RandomLetters = 6;

std::mutex &listLock()
{
    static std::mutex lock;
    return lock;
}

// Each file by its folder's descriptor and its name there; a listed file's folder stays open
// while it is listed.
std::set<std::pair<int, std::string>> &listed()
{
    static std::set<std::pair<int, std::string>> files;
    return files;
}

std::string randomLetters()
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[RandomLetters];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
        // Too early in boot for the system's entropy: names need only differ, not be secret,
        // since O_EXCL refuses any name that exists.
        static std::atomic<unsigned long> counter{0};
        unsigned long value = (counter++ << 16) ^ unsigned(::getpid());
        for (unsigned char &byte : bytes)
            byte = static_cast<unsigned char>(value), value >>= 8;
    }
    std::string text;
    for (const unsigned char byte : bytes)
        text += letters[byte % (sizeof letters - 1)];
    return text;
}

// The hidden name's stem, shortened where the name would not fit otherwise: whatever name fits
// the folder, its temporary does too.
std::string stemFor(const Folder &folder, const std::string &target)
{
    constexpr std::size_t Added = 2 + RandomLetters; // "." before, "." and the letters after
    const long longest = ::fpathconf(folder.descriptor(), _PC_NAME_MAX);
    const std::size_t nameMax = longest > long(Added) ? std::size_t(longest) : NAME_MAX;
    std::string base = target;
    if (base.size() + Added > nameMax)
        base.resize(nameMax - Added);
    return "." + base + ".";
}

} // namespace

int createTemporaryFile(const Folder &folder, const std::string &target, mode_t mode,
                        std::string &name)
{
    const std::string stem = stemFor(folder, target);
    const std::lock_guard lock(listLock());
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::string candidate = stem + randomLetters();
        const int fd = ::openat(folder.descriptor(), candidate.c_str(),
                                O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        try {
            listed().emplace(folder.descriptor(), candidate);
        } catch (...) {
            ::close(fd);
            ::unlinkat(folder.descriptor(), candidate.c_str(), 0);
            errno = ENOMEM;
            return -1;
        }
        name = std::move(candidate);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

int publishTemporaryFile(const Folder *folder, const std::string &name,
                         const std::function<int()> &publish)
{
    const std::lock_guard lock(listLock());
    const int error = publish();
    if (error == 0 && folder)
        listed().erase({folder->descriptor(), name});
    return error;
}

void removeTemporaryFile(const Folder &folder, const std::string &name) noexcept
{
    const std::lock_guard lock(listLock());
    ::unlinkat(folder.descriptor(), name.c_str(), 0);
    listed().erase({folder.descriptor(), name});
}

void removeAllTemporaryFilesForGood() noexcept
{
    listLock().lock(); // never unlocked: the process ends
    for (const auto &[folder, name] : listed())
        ::unlinkat(folder, name.c_str(), 0);
    listed().clear();
}

} // namespace output
