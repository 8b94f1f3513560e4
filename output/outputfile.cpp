#include "outputfile.h"

#include "temporaryfiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>
#include <variant>

namespace output {

namespace {

constexpr std::size_t BufferSize = 1 << 16;
constexpr int MaximumLinks = 40; // as the kernel follows them

std::string reasonOf(int error)
{
    return std::strerror(error);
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

// The hidden temporary name beside the path, shortened where the name would not fit otherwise:
// whatever name fits the folder, its temporary does too.
std::string temporaryPatternFor(const std::string &path)
{
    const std::string folder = folderOf(path);
    constexpr std::size_t Added = 8; // "." before, ".XXXXXX" after
    const long longest = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    const std::size_t nameMax = longest > long(Added) ? std::size_t(longest) : NAME_MAX;
    std::string base = baseNameOf(path);
    if (base.size() + Added > nameMax)
        base.resize(nameMax - Added);
    return folder + "/." + base + ".XXXXXX";
}

// The permissions a newly created file gets: 0666 less the process's umask. The umask can only
// be read by setting it, so it is read once, under the lock of a static's initialisation:
// files may be opened from several threads.
mode_t newFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }();
    return mode;
}

// Where a chain of symbolic links ends: the path the last link names, which does not exist.
// Returns the error number instead where the chain is too long or cannot be read.
std::variant<std::string, int> danglingTarget(std::string path)
{
    for (int links = 0; links < MaximumLinks; ++links) {
        char target[PATH_MAX];
        const ssize_t size = ::readlink(path.c_str(), target, sizeof target);
        if (size < 0)
            return errno;
        if (std::size_t(size) == sizeof target)
            return ENAMETOOLONG;
        const std::string next(target, std::size_t(size));
        path = next.front() == '/' ? next : folderOf(path) + "/" + next;
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0)
            return errno == ENOENT ? std::variant<std::string, int>(path) : errno;
        if (!S_ISLNK(status.st_mode))
            return path; // made meanwhile: replaced like any file
    }
    return ELOOP;
}

} // namespace

OutputError::OutputError(const std::string &fileName, const std::string &reason)
    : std::runtime_error("Unable to write file \"" + fileName + "\": " + reason),
      fileName_(fileName), reason_(reason)
{
}

std::optional<int> descriptorNamed(std::string_view name)
{
    if (name == "/dev/stdin")
        return 0;
    if (name == "/dev/stdout")
        return 1;
    if (name == "/dev/stderr")
        return 2;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (name.substr(0, folder.size()) != folder)
            continue;
        const std::string_view number = name.substr(folder.size());
        int fd = -1;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), fd);
        if (error == std::errc() && end == number.data() + number.size() && !number.empty()
            && number.front() != '+' && fd >= 0)
            return fd;
    }
    return std::nullopt;
}

void checkOutputFolder(const std::string &name)
{
    struct stat status {};
    if (::stat(folderOf(name).c_str(), &status) != 0)
        throw OutputError(name, reasonOf(errno));
    if (!S_ISDIR(status.st_mode))
        throw OutputError(name, reasonOf(ENOTDIR));
}

OutputFile::OutputFile(std::string name, SpecialFiles special) : name_(std::move(name))
{
    if (const auto fd = descriptorNamed(name_)) {
        const int flags = ::fcntl(*fd, F_GETFL);
        if (flags < 0)
            fail(errno);
        if ((flags & O_ACCMODE) == O_RDONLY)
            fail(EBADF);
        fd_ = *fd;
        ownsDescriptor_ = false;
        return;
    }
    struct stat target {};
    mode_t mode = newFileMode();
    std::string path = name_;
    const bool exists = ::stat(name_.c_str(), &target) == 0;
    if (exists) {
        if (S_ISDIR(target.st_mode))
            fail(EISDIR);
        if (!S_ISREG(target.st_mode)) {
            openInPlace(special);
            return;
        }
        // Replaced only where the user could write it in place.
        const int probe = ::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
        if (probe < 0)
            fail(errno);
        ::close(probe);
        // A link to a regular file stays a link: the file it names is replaced.
        if (char *resolved = ::realpath(name_.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
        mode = target.st_mode & 07777;
    } else if (errno != ENOENT) {
        fail(errno);
    } else if (struct stat link{}; ::lstat(name_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
        // A dangling link: the file it names is made, as the shell's > makes it.
        auto resolved = danglingTarget(name_);
        if (const int *error = std::get_if<int>(&resolved))
            fail(*error);
        path = std::get<std::string>(std::move(resolved));
    }
    std::string pattern = temporaryPatternFor(path);
    fd_ = createTemporaryFile(pattern);
    if (fd_ < 0)
        fail(errno);
    temporary_ = pattern;
    target_ = path;
    if (exists) {
        // Kept where this process may (root may give it back to its owner); where it cannot,
        // the set-ID bits would hand the new content the rights of another user or group.
        if (::fchown(fd_, target.st_uid, target.st_gid) != 0)
            (void)::fchown(fd_, uid_t(-1), target.st_gid);
        struct stat made {};
        if (::fstat(fd_, &made) != 0)
            fail(errno);
        if (made.st_uid != target.st_uid || made.st_gid != target.st_gid)
            mode &= ~mode_t(S_ISUID | S_ISGID);
    }
    if (::fchmod(fd_, mode) != 0)
        fail(errno);
}

void OutputFile::openInPlace(SpecialFiles special)
{
    // A FIFO or a device: written in place, never replaced.
    const int nonBlocking = special == SpecialFiles::DontWait ? O_NONBLOCK : 0;
    fd_ = ::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | nonBlocking);
    if (fd_ < 0)
        fail(errno);
    if (nonBlocking && ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0)
        fail(errno);
}

OutputFile OutputFile::StandardOutput()
{
    OutputFile file;
    file.name_ = "standard output";
    file.fd_ = STDOUT_FILENO;
    file.ownsDescriptor_ = false;
    return file;
}

OutputFile::OutputFile(OutputFile &&other) noexcept
    : name_(std::move(other.name_)), target_(std::move(other.target_)),
      temporary_(std::exchange(other.temporary_, {})), fd_(std::exchange(other.fd_, -1)),
      ownsDescriptor_(other.ownsDescriptor_), buffer_(std::move(other.buffer_))
{
}

OutputFile &OutputFile::operator=(OutputFile &&other) noexcept
{
    if (this != &other) {
        this->~OutputFile();
        new (this) OutputFile(std::move(other));
    }
    return *this;
}

OutputFile::~OutputFile()
{
    // Written in place, the output is a stream: what came before a failure still arrives,
    // whatever the buffer held.
    if (fd_ >= 0 && temporary_.empty() && !buffer_.empty()) {
        try {
            flushBuffer();
        } catch (const OutputError &) {
        }
    }
    discard();
}

void OutputFile::write(std::string_view bytes)
{
    if (buffer_.size() + bytes.size() <= BufferSize) {
        buffer_ += bytes;
        return;
    }
    flushBuffer();
    if (bytes.size() >= BufferSize)
        writeAll(bytes); // large pieces go out at once
    else
        buffer_ = bytes;
}

void OutputFile::flushBuffer()
{
    writeAll(buffer_);
    buffer_.clear();
}

void OutputFile::writeAll(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        bytes.remove_prefix(std::size_t(written));
    }
}

void OutputFile::finish()
{
    if (fd_ < 0)
        return; // finished before
    flushBuffer();
    std::string().swap(buffer_); // a finished file may wait a while: its buffer goes now
    if (temporary_.empty()) {
        if (!ownsDescriptor_)
            fd_ = -1;
        else if (::close(std::exchange(fd_, -1)) != 0)
            fail(errno);
        return;
    }
    // Some file systems report a full disk or an exceeded quota only here.
    if (::fsync(fd_) != 0)
        fail(errno);
    if (::close(std::exchange(fd_, -1)) != 0)
        fail(errno);
}

void OutputFile::publish()
{
    finish();
    if (temporary_.empty())
        return;
    if (const int error = renameTemporaryFile(temporary_, target_); error != 0)
        fail(error);
    temporary_.clear();
}

void OutputFile::fail(int error)
{
    discard();
    throw OutputError(name_, reasonOf(error));
}

void OutputFile::discard() noexcept
{
    if (fd_ >= 0 && ownsDescriptor_)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        removeTemporaryFile(temporary_);
    temporary_.clear();
    buffer_.clear();
}

} // namespace output
