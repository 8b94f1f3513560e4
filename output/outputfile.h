// An output file written safely, in plain POSIX.
//
// - A new file, or an existing regular file (also through a symbolic link, a dangling one
//   included), is written under a temporary name in the same folder and renamed over the target
//   only once every byte has been written, synced and closed: a failure leaves the old file as
//   it was and no temporary file behind. A file the user may not write is refused, as the
//   shell's > refuses it. A replaced file keeps its owner, group and permissions; where its
//   owner or group cannot be kept, it loses any set-user-ID and set-group-ID bit.
// - An existing FIFO or device (/dev/null, a pipe someone reads) is written into directly and
//   never replaced.
// - A name of one of this process's open descriptors (/dev/stdout, /dev/stderr, /dev/fd/N,
//   /proc/self/fd/N) is written through that descriptor as it is, at its offset and in its
//   append mode: nothing is opened, truncated or replaced behind it.
// Every write, the final flush, sync, close and rename are checked; a failure throws
// OutputError naming the file and the system's reason.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace output {

class OutputError : public std::runtime_error {
public:
    OutputError(const std::string &fileName, const std::string &reason);
    const std::string &fileName() const { return fileName_; }
    const std::string &reason() const { return reason_; }

private:
    std::string fileName_;
    std::string reason_;
};

// The descriptor a name such as /dev/stdout or /dev/fd/3 stands for, whether or not it is open.
std::optional<int> descriptorNamed(std::string_view name);

// Throws OutputError unless the folder a file of this name would go in exists and is a
// folder: for outputs made later, checked before any long work.
void checkOutputFolder(const std::string &name);

class OutputFile {
public:
    enum class SpecialFiles {
        Wait,     // opening a FIFO waits for its reader, as a command-line tool's should
        DontWait, // a FIFO without a reader fails at once, as a window's must
    };

    // name: the path's bytes exactly as given. Throws OutputError when the target cannot be
    // opened: a folder, a missing folder, no permission.
    explicit OutputFile(std::string name, SpecialFiles special = SpecialFiles::Wait);
    // Writes to standard output; name is what messages call it.
    static OutputFile StandardOutput();

    OutputFile(OutputFile &&other) noexcept;
    OutputFile &operator=(OutputFile &&other) noexcept;
    // Unless published, the temporary file is removed and the target stays as it was; a file
    // written in place receives what was written so far.
    ~OutputFile();

    void write(std::string_view bytes);
    // Writes out what is buffered; a file to be replaced is synced and closed, complete under
    // its temporary name and waiting to be published.
    void finish();
    // Finishes the file and puts it in place: the temporary file is renamed over the target.
    void publish();

    const std::string &name() const { return name_; }

private:
    OutputFile() = default;
    void openInPlace(SpecialFiles special);
    void flushBuffer();
    void writeAll(std::string_view bytes);
    [[noreturn]] void fail(int error);
    void discard() noexcept;

    std::string name_;      // as the user gave it, for messages
    std::string target_;    // the path that is replaced; empty when writing in place
    std::string temporary_; // the temporary file's path, while it exists
    int fd_ = -1;
    bool ownsDescriptor_ = true;
    std::string buffer_;
};

} // namespace output
