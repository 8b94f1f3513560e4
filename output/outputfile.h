// An output file written safely, in plain POSIX.
//
// - A new file, or an existing regular file (also through a symbolic link), is written under a
//   temporary name in the same folder and renamed over the target only once every byte has
//   been written, synced and closed: a failure leaves the old file as it was and no
//   temporary file behind. A replaced file keeps its permissions.
// - An existing FIFO or device (/dev/null, /dev/stdout, a pipe someone reads) is written into
//   directly and never replaced.
// - Standard output is written to file descriptor 1.
// Every write, the final flush, sync, close and rename are checked; a failure throws
// OutputError naming the file and the system's reason.
#pragma once

#include <cstddef>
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

class OutputFile {
public:
    enum class SpecialFiles {
        Wait,      // opening a FIFO waits for its reader, as a command-line tool's should
        DontWait,  // a FIFO without a reader fails at once, as a window's must
    };

    // name: the path's bytes exactly as given. Throws OutputError when the target cannot be
    // opened: a folder, a missing folder, no permission.
    explicit OutputFile(std::string name, SpecialFiles special = SpecialFiles::Wait);
    // Writes to standard output; name is what messages call it.
    static OutputFile StandardOutput();

    OutputFile(OutputFile &&other) noexcept;
    OutputFile &operator=(OutputFile &&) = delete;
    // Without commit, the temporary file is removed and the target stays as it was; a file
    // written in place receives what was written so far.
    ~OutputFile();

    void write(std::string_view bytes);
    // Writes out what is buffered and puts the file in place.
    void commit();

    const std::string &name() const { return name_; }

private:
    OutputFile() = default;
    void flushBuffer();
    void writeAll(std::string_view bytes);
    [[noreturn]] void fail(int error);
    void discard() noexcept;

    std::string name_;       // as the user gave it, for messages
    std::string target_;     // the path that is replaced; empty when writing in place
    std::string temporary_;  // the temporary file's path, while it exists
    int fd_ = -1;
    bool ownsDescriptor_ = true;
    std::string buffer_;
};

} // namespace output
