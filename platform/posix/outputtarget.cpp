#include "platform/outputtarget.h"

#include "platform/posix/fileattributes.h"
#include "platform/posix/folder.h"
#include "platform/posix/targetfile.h"
#include "platform/posix/temporaryfiles.h"
#include "platform/replacesteps.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

namespace output {

namespace {

// Opening an existing target never truncates it and never blocks: a FIFO without a reader
// fails with ENXIO, and is opened again to wait where waiting is wanted.
constexpr int TargetFlags = O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;

std::string reasonOf(int error)
{
    return std::strerror(error);
}

std::string inFolder(const std::string &folder, int error)
{
    return "folder \"" + folder + "\": " + reasonOf(error);
}

// Whether making a file in a folder failed for want of the right to write there.
bool isRefusal(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

// An unnamed file for the output of a target written in place: in the target's folder, where it
// is sure to have room, else in the temporary folder. It vanishes with its descriptor, whatever
// ends the process. Returns -1 when there is none to be had.
int unnamedTemporaryFile(const Folder &folder)
{
    constexpr int Flags = O_TMPFILE | O_RDWR | O_CLOEXEC;
    int fd = ::openat(folder.descriptor(), ".", Flags, 0600);
    if (fd >= 0)
        return fd;
    const char *temporaryFolder = std::getenv("TMPDIR");
    for (const char *path : {temporaryFolder, "/tmp"}) {
        if (path && *path && (fd = ::open(path, Flags, 0600)) >= 0)
            return fd;
    }
    return -1;
}

void clearNonBlocking(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0 && (flags & O_NONBLOCK))
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
}

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for, whether or not it is open.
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

// An output file in plain POSIX and Linux's *at calls. The target's folder is opened once and
// every later step works from descriptors, so that no name is looked up twice to mean the same
// thing:
// - A new file, or an existing regular file (also through symbolic links, followed as the
//   system's open follows them, a dangling one included), is written under a temporary name in
//   the same folder and renamed over the target once written, synced and closed. A file the
//   user may not write is refused, as the shell's > refuses it. A replaced file keeps its
//   owner, group, permissions, POSIX ACL and user.* attributes; where its owner or group cannot
//   be kept, it loses any set-user-ID and set-group-ID bit.
// - An existing regular file that no rename can replace (a file bind-mounted over another, one
//   in a folder the user may not write, another user's file in a sticky folder such as /tmp)
//   is written in place, as > writes it: the output is made in full in an unnamed temporary
//   file (in the target's folder, else in $TMPDIR or /tmp) and copied over the file's bytes at
//   the end; only where no temporary file can be made is the file written directly.
// - An existing FIFO or device (/dev/null, a pipe someone reads) is written into directly. A
//   file of the kernel's interfaces (/proc, /sys) is refused.
// - Standard output, whatever path leads to the file it is open on (/dev/stdout, //dev/stdout,
//   /proc/<pid>/fd/1, a link to one of them, log.csv with > log.csv), and the descriptors named
//   /dev/fd/N, /proc/self/fd/N and /dev/stderr are written through the open descriptor as it
//   is, at its offset and in its append mode.
class PosixTarget final : public OutputTarget {
public:
    PosixTarget(std::string name, bool waitForReader);
    // Standard output.
    PosixTarget() { useDescriptor(STDOUT_FILENO); }
    ~PosixTarget() override { discard(); }

    OutputMethod method() const override { return method_; }
    void write(std::string_view bytes) override;
    void finish(std::uint64_t length) override;
    void publish(std::uint64_t length) override;

private:
    void useDescriptor(int fd);
    void stream(int fd);
    void prepareReplacement(std::shared_ptr<const Folder> folder, int target);
    void prepareNewFile(std::shared_ptr<const Folder> folder);
    void writeInPlace(int target, const Folder &folder);
    bool targetUnchanged() const;
    int renameIntoPlace() const;
    void replace();
    void copyInPlace(std::uint64_t length);
    [[noreturn]] void fail(int error);
    [[noreturn]] void failBecause(const std::string &reason, int error = 0);
    void discard() noexcept;

    std::string name_; // as the user gave it, for messages; empty: standard output
    OutputMethod method_ = OutputMethod::Stream;
    int fd_ = -1; // where the output goes: the target, or the temporary file
    bool ownsDescriptor_ = true;
    // Replace: the target's folder and its name there, the file that was there when it was
    // opened (none: a new file) and the temporary file's name while it exists.
    std::shared_ptr<const Folder> folder_;
    std::string target_;
    std::optional<FileIdentity> replaced_;
    int replacedFd_ = -1; // held open, so that no new file can take its identity meanwhile
    std::string temporary_;
    // InPlace with a temporary file: the target, written at publish; -1 when written directly.
    int inPlaceTarget_ = -1;
};

} // namespace

bool namesStandardOutput(const std::string &name)
{
    struct stat status {};
    return descriptorNamed(name) == STDOUT_FILENO
           || (::stat(name.c_str(), &status) == 0 && isStandardOutput(status));
}

bool namesTerminal(const std::string &name)
{
    if (name == "-")
        return isatty(STDOUT_FILENO);
    if (const auto fd = descriptorNamed(name))
        return isatty(*fd);
    struct stat status {};
    if (::stat(name.c_str(), &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    if (namesStandardOutput(name))
        return isatty(STDOUT_FILENO);
    // Linux's terminals, told by their device numbers: virtual consoles and serial lines (4),
    // /dev/tty and the console (5), pseudo-terminals (136 to 143).
    const unsigned kind = major(status.st_rdev);
    return kind == 4 || kind == 5 || (kind >= 136 && kind <= 143);
}

void checkOutputFolder(const std::string &name)
{
    int error = 0;
    if (!Folder::open(folderOf(name), error))
        throw OutputError(name, inFolder(folderOf(name), error), error);
}

PosixTarget::PosixTarget(std::string name, bool waitForReader) : name_(std::move(name))
{
    if (const auto fd = descriptorNamed(name_)) {
        useDescriptor(*fd);
        return;
    }
    const std::string base = baseNameOf(name_);
    int error = 0;
    auto folder = Folder::open(folderOf(name_), error);
    if (!folder)
        failBecause(inFolder(folderOf(name_), error), error);
    replaceStep(ReplaceStep::FolderOpened);
    if (base.empty() || base == "." || base == "..")
        fail(EISDIR);
    // The system's own lookup follows a link here, so that its protections (such as
    // fs.protected_symlinks in sticky folders) apply as they apply to the shell's >.
    int target = ::openat(folder->descriptor(), base.c_str(), TargetFlags);
    if (target < 0 && errno == ENXIO && waitForReader)
        target = ::openat(folder->descriptor(), base.c_str(), TargetFlags & ~O_NONBLOCK);
    if (target < 0) {
        const int openError = errno;
        struct stat status {};
        // A socket cannot be opened, yet standard output may be one.
        if (::fstatat(folder->descriptor(), base.c_str(), &status, 0) == 0
            && isStandardOutput(status)) {
            useDescriptor(STDOUT_FILENO);
            return;
        }
        if (openError != ENOENT)
            fail(openError);
        replaceStep(ReplaceStep::TargetOpened);
        prepareNewFile(std::move(folder));
        return;
    }
    struct stat status {};
    if (::fstat(target, &status) != 0) {
        ::close(target);
        fail(errno);
    }
    replaceStep(ReplaceStep::TargetOpened);
    if (isStandardOutput(status)) {
        ::close(target);
        useDescriptor(STDOUT_FILENO);
    } else if (!S_ISREG(status.st_mode)) {
        stream(target);
    } else {
        prepareReplacement(std::move(folder), target);
    }
}

void PosixTarget::useDescriptor(int fd)
{
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0)
        fail(errno);
    if ((flags & O_ACCMODE) == O_RDONLY)
        fail(EBADF);
    fd_ = fd;
    ownsDescriptor_ = false;
}

void PosixTarget::stream(int fd)
{
    fd_ = fd;
    clearNonBlocking(fd_);
}

// The name is free, or a dangling link: the file is made where the links end, as the shell's >
// makes it, and only if no file takes that name meanwhile.
void PosixTarget::prepareNewFile(std::shared_ptr<const Folder> folder)
{
    std::string name = baseNameOf(name_);
    if (const int error = followLinks(folder, name))
        fail(error);
    // Made as any new file: the umask or the folder's default ACL give its permissions.
    fd_ = createTemporaryFile(*folder, name, 0666, temporary_);
    if (fd_ < 0) {
        const int error = errno;
        // The kernel's own folders say "No such file" or "Permission denied" for what they
        // never take.
        if (onKernelInterface(folder->descriptor()))
            failBecause("folder \"" + folder->path() + "\" takes no new files", error);
        failBecause(inFolder(folder->path(), error), error);
    }
    method_ = OutputMethod::Replace;
    folder_ = std::move(folder);
    target_ = std::move(name);
    replaceStep(ReplaceStep::TemporaryMade);
}

// An existing regular file, open as target: replaced by a temporary file with its attributes,
// or written in place where no rename can replace it.
void PosixTarget::prepareReplacement(std::shared_ptr<const Folder> folder, int target)
{
    struct stat status {};
    const auto refuse = [&](const std::string &reason, int error = 0) {
        ::close(target);
        failBecause(reason, error);
    };
    if (::fstat(target, &status) != 0)
        refuse(reasonOf(errno), errno);
    if (onKernelInterface(target))
        refuse("an existing file that cannot be replaced (folder \"" + folderOf(name_)
               + "\" takes no new files)");
    // Where the file that was opened has its name: the end of the links, if any.
    std::string name = baseNameOf(name_);
    if (const int error = followLinks(folder, name))
        refuse(reasonOf(error), error);
    struct stat named {};
    if (::fstatat(folder->descriptor(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0
        || identityOf(named) != identityOf(status))
        refuse("the file changed while it was being opened; nothing was written");
    struct stat folderStatus {};
    if (::fstat(folder->descriptor(), &folderStatus) != 0)
        refuse(reasonOf(errno), errno);
    if (isMountRoot(target) || stickyFolderForbidsRename(folderStatus, status))
        return writeInPlace(target, *folder);

    fd_ = createTemporaryFile(*folder, name, 0600, temporary_);
    if (fd_ < 0) {
        if (isRefusal(errno))
            return writeInPlace(target, *folder);
        refuse(inFolder(folder->path(), errno), errno);
    }
    method_ = OutputMethod::Replace;
    folder_ = std::move(folder);
    target_ = std::move(name);
    replaced_ = identityOf(status);
    // Attributes this process may not read or give are kept by writing in place instead.
    if (const int error = copyExtendedAttributes(target, fd_)) {
        removeTemporaryFile(*folder_, std::exchange(temporary_, {}));
        ::close(std::exchange(fd_, -1));
        if (isRefusal(error) || error == ENOTSUP)
            return writeInPlace(target, *std::exchange(folder_, {}));
        refuse(reasonOf(error), error);
    }
    if (const int error = copyOwnerAndMode(status, fd_))
        refuse(reasonOf(error), error);
    replacedFd_ = target;
    replaceStep(ReplaceStep::TemporaryMade);
}

void PosixTarget::writeInPlace(int target, const Folder &folder)
{
    method_ = OutputMethod::InPlace;
    clearNonBlocking(target);
    fd_ = unnamedTemporaryFile(folder);
    if (fd_ >= 0)
        inPlaceTarget_ = target;
    else
        fd_ = target; // written directly
}

void PosixTarget::write(std::string_view bytes)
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

void PosixTarget::finish(std::uint64_t length)
{
    if (fd_ < 0)
        return;
    if (method_ == OutputMethod::Stream) {
        if (!ownsDescriptor_)
            fd_ = -1;
        else if (::close(std::exchange(fd_, -1)) != 0)
            fail(errno);
        return;
    }
    if (method_ == OutputMethod::InPlace && inPlaceTarget_ >= 0)
        return; // the temporary file waits, open, to be copied
    // Written directly in place, the file ends where the output ends.
    if (method_ == OutputMethod::InPlace && ::ftruncate(fd_, off_t(length)) != 0)
        fail(errno);
    // Some file systems report a full disk or an exceeded quota only here.
    if (::fsync(fd_) != 0)
        fail(errno);
    if (::close(std::exchange(fd_, -1)) != 0)
        fail(errno);
}

void PosixTarget::publish(std::uint64_t length)
{
    if (method_ == OutputMethod::Replace && !temporary_.empty())
        replace();
    else if (method_ == OutputMethod::InPlace && inPlaceTarget_ >= 0)
        copyInPlace(length);
}

bool PosixTarget::targetUnchanged() const
{
    struct stat status {};
    const bool exists =
        ::fstatat(folder_->descriptor(), target_.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
    return replaced_ ? exists && S_ISREG(status.st_mode) && identityOf(status) == *replaced_
                     : !exists && errno == ENOENT;
}

int PosixTarget::renameIntoPlace() const
{
    const int folder = folder_->descriptor();
    // A new file's name must still be free as the rename happens: RENAME_NOREPLACE makes sure,
    // where the file system knows it.
    if (!replaced_) {
        if (::renameat2(folder, temporary_.c_str(), folder, target_.c_str(), RENAME_NOREPLACE) == 0)
            return 0;
        if (errno != EINVAL)
            return errno;
    }
    return ::renameat(folder, temporary_.c_str(), folder, target_.c_str()) == 0 ? 0 : errno;
}

void PosixTarget::replace()
{
    bool taken = false;
    const int error = publishTemporaryFile(folder_.get(), temporary_, [&] {
        replaceStep(ReplaceStep::BeforeCheck);
        if (!targetUnchanged()) {
            taken = true;
            return -1;
        }
        replaceStep(ReplaceStep::BeforeRename);
        const int error = renameIntoPlace();
        taken = error == EEXIST && !replaced_;
        return error;
    });
    constexpr const char *Taken =
        "another file took its name while the output was written; nothing was replaced";
    if (taken)
        failBecause(Taken);
    // A rename that fails because the name changed after the check (a folder put there, say)
    // says so, not just the system's reason.
    if (error && !targetUnchanged())
        failBecause(std::string(Taken) + " (" + reasonOf(error) + ")", error);
    if (error)
        fail(error);
    temporary_.clear();
    folder_.reset();
    if (replacedFd_ >= 0)
        ::close(std::exchange(replacedFd_, -1));
}

void PosixTarget::copyInPlace(std::uint64_t length)
{
    const int error = publishTemporaryFile(nullptr, {}, [this, length] {
        off_t from = 0;
        if (::lseek(inPlaceTarget_, 0, SEEK_SET) != 0)
            return errno;
        while (std::uint64_t(from) < length) {
            const ssize_t copied =
                ::sendfile(inPlaceTarget_, fd_, &from, std::size_t(length - std::uint64_t(from)));
            if (copied < 0 && errno != EINTR)
                return errno;
            if (copied == 0)
                return EIO; // the temporary file is shorter than what was written to it
        }
        if (::ftruncate(inPlaceTarget_, off_t(length)) != 0 || ::fsync(inPlaceTarget_) != 0)
            return errno;
        return 0;
    });
    if (error)
        fail(error);
    ::close(std::exchange(fd_, -1));
    if (::close(std::exchange(inPlaceTarget_, -1)) != 0)
        fail(errno);
}

void PosixTarget::fail(int error)
{
    failBecause(reasonOf(error), error);
}

void PosixTarget::failBecause(const std::string &reason, int error)
{
    discard();
    throw OutputError(name_, reason, error);
}

void PosixTarget::discard() noexcept
{
    if (fd_ >= 0 && ownsDescriptor_)
        ::close(fd_);
    fd_ = -1;
    if (inPlaceTarget_ >= 0)
        ::close(std::exchange(inPlaceTarget_, -1));
    if (replacedFd_ >= 0)
        ::close(std::exchange(replacedFd_, -1));
    if (!temporary_.empty())
        removeTemporaryFile(*folder_, temporary_);
    temporary_.clear();
    folder_.reset();
}

} // namespace output

namespace output {

std::unique_ptr<OutputTarget> openOutputTarget(const std::string &name, bool waitForReader)
{
    return std::make_unique<PosixTarget>(name, waitForReader);
}

std::unique_ptr<OutputTarget> standardOutputTarget()
{
    return std::make_unique<PosixTarget>();
}

} // namespace output
