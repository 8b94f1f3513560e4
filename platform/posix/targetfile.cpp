/*
 * Answers what a target really is, from descriptors and status records, so that its writer can
 * choose between renaming over it, writing in place and refusing. followLinks moves a folder and
 * name pair to where symbolic links end; the other functions are yes-or-no checks, which answer no
 * when their system call fails.
 */
#include "platform/posix/targetfile.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace output {

namespace {
constexpr int MaximumLinks = 40; // as the kernel follows them
} // namespace

FileIdentity identityOf(const struct stat &status)
{
    // An inode number is unique only within its device, so both are compared.
    return {status.st_dev, status.st_ino};
}

bool isStandardOutput(const struct stat &status)
{
    struct stat out {};
    return ::fstat(STDOUT_FILENO, &out) == 0 && identityOf(out) == identityOf(status);
}

// Folder and name change together, so name is always relative to the folder held after a return of
// 0. After an error they may be partly advanced and are not to be used.
int followLinks(std::shared_ptr<const Folder> &folder, std::string &name)
{
    for (int links = 0;; ++links) {
        struct stat status {};
        // A missing name is a success: it is free, or where a dangling link ends.
        if (::fstatat(folder->descriptor(), name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(status.st_mode))
            return 0;
        // Forty links are followed; meeting a forty-first gives ELOOP.
        if (links == MaximumLinks)
            return ELOOP;
        std::vector<char> text(PATH_MAX);
        const ssize_t size =
            ::readlinkat(folder->descriptor(), name.c_str(), text.data(), text.size());
        if (size < 0)
            return errno;
        // readlinkat cuts long text without an error, so a full buffer may hold only part of it.
        if (std::size_t(size) == text.size())
            return ENAMETOOLONG;
        const std::string target(text.data(), std::size_t(size));
        if (target.empty())
            return ENOENT;
        name = baseNameOf(target);
        if (name.empty() || name == "." || name == "..")
            return EISDIR; // the link names a folder
        // A link to "../logs/a.csv" opens "../logs" from the link's own folder and goes on with
        // "a.csv"; a link to plain "a.csv" stays in the same folder.
        if (target.find('/') != std::string::npos) {
            int error = 0;
            auto next = folder->openWithin(folderOf(target), error);
            if (!next)
                return error;
            folder = std::move(next);
        }
    }
}

bool onKernelInterface(int fd)
{
    struct statfs system {};
    if (::fstatfs(fd, &system) != 0)
        return false;
    switch (system.f_type) {
    case PROC_SUPER_MAGIC:
    case SYSFS_MAGIC:
    case CGROUP_SUPER_MAGIC:
    case CGROUP2_SUPER_MAGIC:
    case DEBUGFS_MAGIC:
    case TRACEFS_MAGIC:
    case SECURITYFS_MAGIC:
    case BPF_FS_MAGIC:
    case EFIVARFS_MAGIC:
    case PSTOREFS_MAGIC:
    case SELINUX_MAGIC:
    case SMACK_MAGIC:
    case BINFMTFS_MAGIC:
    case 0x62656570: // configfs
    case 0x65735543: // fusectl
        return true;
    default:
        return false;
    }
}

bool isMountRoot(int fd)
{
    struct statx status {};
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_TYPE, &status) != 0)
        return false;
    // The mask tells whether the attribute is reported at all.
    return (status.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT)
           && (status.stx_attributes & STATX_ATTR_MOUNT_ROOT);
}

bool stickyFolderForbidsRename(const struct stat &folder, const struct stat &file)
{
    const uid_t me = ::geteuid();
    // Root passes the folder's rule (it holds CAP_FOWNER).
    return (folder.st_mode & S_ISVTX) && me != 0 && file.st_uid != me && folder.st_uid != me;
}

} // namespace output
