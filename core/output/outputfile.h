// An output file written safely: buffered here, and put in place by the system's half
// (outputtarget.h), which never damages what is on disk and never reports a failed write as
// success. Every write, the final flush and the publishing are checked; a failure throws
// OutputError naming the file and the system's reason.
#pragma once

#include "platform/outputtarget.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace output {

class OutputFile {
public:
    enum class SpecialFiles {
        Wait,     // opening a FIFO waits for its reader, as a command-line tool's should
        DontWait, // a FIFO without a reader fails at once, as a window's must
    };
    using Method = OutputMethod;

    // name: as openOutputTarget takes it. Throws OutputError when the target cannot be opened:
    // a folder, a missing folder, no permission.
    explicit OutputFile(std::string name, SpecialFiles special = SpecialFiles::Wait);
    // Writes to standard output.
    static OutputFile StandardOutput();
    // Writes nowhere, and counts: what an output would take, found by writing it.
    static OutputFile Counter();

    OutputFile(OutputFile &&other) noexcept = default;
    OutputFile &operator=(OutputFile &&other) noexcept;
    // Unless published, the target stays as it was (a stream keeps what was written so far).
    ~OutputFile();

    void write(std::string_view bytes);
    // Writes out what is buffered: complete, synced and waiting to be published.
    void finish();
    // Finishes the file and puts it in place: the temporary file renamed over the target, or
    // copied into it.
    void publish();

    Method method() const { return target_ ? target_->method() : Method::Stream; }
    // The bytes written so far, those still buffered too.
    std::uint64_t bytesWritten() const { return written_ + buffer_.size(); }

private:
    OutputFile() = default;
    void flushBuffer();
    void writeAll(std::string_view bytes);
    // Drops the target, leaving it as it was, and passes the failure on.
    [[noreturn]] void failed();

    std::unique_ptr<OutputTarget> target_; // none: a counter, or a file finished or failed
    bool counting_ = false;
    bool finished_ = false;
    std::string buffer_;
    std::uint64_t written_ = 0; // the output's length so far, as written out
};

} // namespace output
