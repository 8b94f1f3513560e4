#include "outputfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace output {

namespace {

constexpr std::size_t BufferSize = 1 << 16;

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

} // namespace

OutputError::OutputError(const std::string &fileName, const std::string &reason)
    : std::runtime_error("Unable to write file \"" + fileName + "\": " + reason),
      fileName_(fileName), reason_(reason)
{
}

OutputFile::OutputFile(std::string name, SpecialFiles special) : name_(std::move(name))
{
    struct stat target {};
    mode_t mode = newFileMode();
    std::string path = name_;
    if (::stat(name_.c_str(), &target) == 0) {
        if (S_ISDIR(target.st_mode))
            fail(EISDIR);
        if (!S_ISREG(target.st_mode)) {
            // A FIFO or a device: written in place, never replaced.
            const int nonBlocking = special == SpecialFiles::DontWait ? O_NONBLOCK : 0;
            fd_ = ::open(name_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | nonBlocking);
            if (fd_ < 0)
                fail(errno);
            if (nonBlocking && ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK) != 0)
                fail(errno);
            return;
        }
        // A link to a regular file stays a link: the file it names is replaced.
        if (char *resolved = ::realpath(name_.c_str(), nullptr)) {
            path = resolved;
            std::free(resolved);
        }
        mode = target.st_mode & 07777;
    } else if (errno != ENOENT) {
        fail(errno);
    }
    std::string pattern = folderOf(path) + "/." + baseNameOf(path) + ".XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ < 0)
        fail(errno);
    temporary_ = pattern;
    target_ = path;
    if (::fchmod(fd_, mode) != 0)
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

void OutputFile::commit()
{
    flushBuffer();
    if (temporary_.empty()) {
        if (ownsDescriptor_ && ::close(std::exchange(fd_, -1)) != 0)
            fail(errno);
        return;
    }
    // Some file systems report a full disk or an exceeded quota only here.
    if (::fsync(fd_) != 0)
        fail(errno);
    if (::close(std::exchange(fd_, -1)) != 0)
        fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        fail(errno);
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
        ::unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
}

} // namespace output
