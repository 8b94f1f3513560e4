#include "platform/posix/folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace output {

namespace {

// O_PATH: the descriptor only names the folder, so that a folder the user may search but not
// list (mode 0311) still opens.
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

std::mutex &cacheLock()
{
    static std::mutex lock;
    return lock;
}

std::map<std::string, std::weak_ptr<const Folder>> &cache()
{
    static std::map<std::string, std::weak_ptr<const Folder>> folders;
    return folders;
}

} // namespace

Folder::Folder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}

Folder::~Folder()
{
    ::close(fd_);
}

std::shared_ptr<const Folder> Folder::open(const std::string &path, int &error)
{
    const std::lock_guard lock(cacheLock());
    auto &entry = cache()[path];
    if (auto shared = entry.lock())
        return shared;
    const int fd = ::open(path.c_str(), FolderFlags);
    if (fd < 0) {
        error = errno;
        cache().erase(path);
        return nullptr;
    }
    auto folder = std::make_shared<const Folder>(fd, path);
    entry = folder;
    // Entries of folders no longer held go now and then, so that the map stays small.
    if (cache().size() > 64)
        std::erase_if(cache(), [](const auto &item) { return item.second.expired(); });
    return folder;
}

std::shared_ptr<const Folder> Folder::openWithin(const std::string &path, int &error) const
{
    const int fd = ::openat(fd_, path.c_str(), FolderFlags);
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    const bool absolute = !path.empty() && path.front() == '/';
    return std::make_shared<const Folder>(fd, absolute ? path : path_ + "/" + path);
}

std::string folderOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace output
