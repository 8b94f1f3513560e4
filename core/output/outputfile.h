// An output file written safely, in plain POSIX and Linux's *at calls.
//
// The target's folder is opened once and every later step works from descriptors, so that no
// name is looked up twice to mean the same thing:
// - A new file, or an existing regular file (also through symbolic links, followed as the
//   system's open follows them, a dangling one included), is written under a temporary name in
//   the same folder and renamed over the target only once every byte has been written, synced
//   and closed, and only if the name still holds the file that was opened (or, for a new file,
//   is still free): otherwise, or on any failure, the target stays as it was and no temporary
//   file is left. A file the user may not write is refused, as the shell's > refuses it. A
//   replaced file keeps its owner, group, permissions, POSIX ACL and user.* attributes; where
//   its owner or group cannot be kept, it loses any set-user-ID and set-group-ID bit.
// - An existing regular file that no rename can replace (a file bind-mounted over another, one
//   in a folder the user may not write, another user's file in a sticky folder such as /tmp)
//   is written in place, as > writes it: the output is made in full in an unnamed temporary
//   file (in the target's folder, else in $TMPDIR or /tmp) and copied over the file's bytes at
//   the end; only where no temporary file can be made is the file written directly.
// - An existing FIFO or device (/dev/null, a pipe someone reads) is written into directly and
//   never replaced. A file of the kernel's interfaces (/proc, /sys) is refused.
// - Standard output, whatever path leads to the file it is open on (/dev/stdout, //dev/stdout,
//   /proc/<pid>/fd/1, a link to one of them, log.csv with > log.csv), and the descriptors named
//   /dev/fd/N, /proc/self/fd/N and /dev/stderr are written through the open descriptor as it
//   is, at its offset and in its append mode: nothing is opened, truncated or replaced.
// Every write, the final flush, sync, close, rename and copy are checked; a failure throws
// OutputError naming the file and the system's reason.
#pragma once

#include "targetfile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace output {

class OutputError : public std::runtime_error {
public:
    // fileName empty: standard output. error: the system's error number, 0 for none.
    OutputError(const std::string &fileName, const std::string &reason, int error = 0);
    const std::string &fileName() const { return fileName_; }
    const std::string &reason() const { return reason_; }
    int error() const { return error_; }

private:
    std::string fileName_;
    std::string reason_;
    int error_;
};

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for, whether or not it is open.
std::optional<int> descriptorNamed(std::string_view name);

// Whether the name leads to the file standard output is open on.
bool namesStandardOutput(const std::string &name);

// Throws OutputError unless the folder a file of this name would go in can be opened: for
// outputs made later, checked before any long work.
void checkOutputFolder(const std::string &name);

class OutputFile {
public:
    enum class SpecialFiles {
        Wait,     // opening a FIFO waits for its reader, as a command-line tool's should
        DontWait, // a FIFO without a reader fails at once, as a window's must
    };

    // How the target is written, decided when it is opened, before anything is written.
    enum class Method {
        Stream,  // a FIFO, a device or an open descriptor: written into as the output comes
        Replace, // a new or regular file: a temporary file renamed over it at the end
        InPlace, // a regular file no rename can replace: its bytes overwritten at the end
    };

    // name: the path's bytes exactly as given. Throws OutputError when the target cannot be
    // opened: a folder, a missing folder, no permission.
    explicit OutputFile(std::string name, SpecialFiles special = SpecialFiles::Wait);
    // Writes to standard output.
    static OutputFile StandardOutput();
    // Writes nowhere, and counts: what an output would take, found by writing it.
    static OutputFile Counter();

    OutputFile(OutputFile &&other) noexcept;
    OutputFile &operator=(OutputFile &&other) noexcept;
    // Unless published, the target stays as it was (a stream keeps what was written so far).
    ~OutputFile();

    void write(std::string_view bytes);
    // Writes out what is buffered: complete, synced and waiting to be published.
    void finish();
    // Finishes the file and puts it in place: the temporary file renamed over the target, or
    // copied into it.
    void publish();

    Method method() const { return method_; }
    // The bytes written so far, those still buffered too.
    std::uint64_t bytesWritten() const { return written_ + buffer_.size(); }

private:
    OutputFile() = default;
    void useDescriptor(int fd);
    void stream(int fd);
    void prepareReplacement(std::shared_ptr<const Folder> folder, int target);
    void prepareNewFile(std::shared_ptr<const Folder> folder);
    void writeInPlace(int target, const Folder &folder);
    void flushBuffer();
    void writeAll(std::string_view bytes);
    bool targetUnchanged() const;
    int renameIntoPlace() const;
    void replace();
    void copyInPlace();
    [[noreturn]] void fail(int error);
    [[noreturn]] void failBecause(const std::string &reason, int error = 0);
    void discard() noexcept;

    std::string name_; // as the user gave it, for messages; empty: standard output
    Method method_ = Method::Stream;
    int fd_ = -1; // where the output goes: the target, or the temporary file
    bool ownsDescriptor_ = true;
    bool counting_ = false; // Counter: nothing goes anywhere
    bool finished_ = false;
    std::string buffer_;
    // Replace: the target's folder and its name there, the file that was there when it was
    // opened (none: a new file) and the temporary file's name while it exists.
    std::shared_ptr<const Folder> folder_;
    std::string target_;
    std::optional<FileIdentity> replaced_;
    int replacedFd_ = -1; // held open, so that no new file can take its identity meanwhile
    std::string temporary_;
    // InPlace with a temporary file: the target, written at publish; -1 when written directly.
    int inPlaceTarget_ = -1;
    std::uint64_t written_ = 0; // the output's length so far, as written out
};

} // namespace output
