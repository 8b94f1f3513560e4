#include "platform/posix/fileattributes.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

namespace output {

namespace {

constexpr const char *AccessAcl = "system.posix_acl_access";

// The attribute names of the open file, or the error number.
int namesOf(int fd, std::vector<char> &names)
{
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP ? 0 : errno; // a file system without attributes has none
        names.resize(std::size_t(size));
        if (size == 0)
            return 0;
        const ssize_t got = ::flistxattr(fd, names.data(), names.size());
        if (got >= 0) {
            names.resize(std::size_t(got));
            return 0;
        }
        if (errno != ERANGE) // ERANGE: grown meanwhile, ask again
            return errno;
    }
}

int copyAttribute(int from, int to, const char *name)
{
    std::vector<char> value;
    for (;;) {
        const ssize_t size = ::fgetxattr(from, name, nullptr, 0);
        if (size < 0)
            return errno;
        value.resize(std::size_t(size));
        const ssize_t got = ::fgetxattr(from, name, value.data(), value.size());
        if (got >= 0) {
            value.resize(std::size_t(got));
            break;
        }
        if (errno != ERANGE)
            return errno;
    }
    return ::fsetxattr(to, name, value.data(), value.size(), 0) == 0 ? 0 : errno;
}

bool copied(std::string_view name)
{
    return name == AccessAcl || name.substr(0, 5) == "user.";
}

} // namespace

int copyExtendedAttributes(int from, int to)
{
    std::vector<char> names;
    if (const int error = namesOf(from, names))
        return error;
    bool hasAcl = false;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(names.data() + at) + 1) {
        const char *name = names.data() + at;
        if (!copied(name))
            continue;
        hasAcl = hasAcl || std::string_view(name) == AccessAcl;
        if (const int error = copyAttribute(from, to, name))
            return error;
    }
    // A folder's default ACL gives a file made in it an access ACL of its own.
    if (!hasAcl && ::fremovexattr(to, AccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP)
        return errno;
    return 0;
}

int copyOwnerAndMode(const struct stat &from, int to)
{
    mode_t mode = from.st_mode & 07777;
    if (::fchown(to, from.st_uid, from.st_gid) != 0 && ::fchown(to, uid_t(-1), from.st_gid) != 0) {
        // Neither kept: the file stays this process's, as any file it makes.
    }
    struct stat made {};
    if (::fstat(to, &made) != 0)
        return errno;
    if (made.st_uid != from.st_uid || made.st_gid != from.st_gid)
        mode &= ~mode_t(S_ISUID | S_ISGID);
    return ::fchmod(to, mode) == 0 ? 0 : errno;
}

} // namespace output
