// Where an output file's bytes go and how they are put in place: the system's half of an output
// file. Each system keeps the same promises with its own calls (see posix/ and windows/):
// - A new or regular file is written under a temporary name beside it and put in place only
//   once every byte is written and on disk, and only if the name still holds the file that was
//   opened (or, for a new file, is still free); otherwise, or on any failure, the target stays
//   as it was and no temporary file is left. A replaced file keeps its attributes and rights.
// - A FIFO, a pipe or a device is written into as the output comes, and never replaced.
// - Standard output, whatever name leads to the file it is open on, is written through the
//   open stream as it is: nothing is opened, truncated or replaced.
// Every failure throws OutputError naming the file and the system's reason.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace output {

class OutputError : public std::runtime_error {
public:
    // fileName empty: standard output. error: the system's error number (errno), 0 for none.
    OutputError(const std::string &fileName, const std::string &reason, int error = 0);
    const std::string &fileName() const { return fileName_; }
    const std::string &reason() const { return reason_; }
    int error() const { return error_; }

private:
    std::string fileName_;
    std::string reason_;
    int error_;
};

// How the target is written, decided when it is opened, before anything is written.
enum class OutputMethod {
    Stream,  // a FIFO, a device or an open stream: written into as the output comes
    Replace, // a new or regular file: a temporary file put in its place at the end
    InPlace, // a regular file nothing can be put in the place of: its bytes overwritten
};

class OutputTarget {
public:
    // Unless published, the target stays as it was (a stream keeps what was written so far).
    virtual ~OutputTarget() = default;
    virtual OutputMethod method() const = 0;
    // Writes every byte, or throws.
    virtual void write(std::string_view bytes) = 0;
    // The output is complete, length bytes long: on disk and waiting to be published.
    virtual void finish(std::uint64_t length) = 0;
    // Puts the finished output in place.
    virtual void publish(std::uint64_t length) = 0;
};

// name: UTF-8 on Windows; on POSIX, the path's bytes exactly as given. waitForReader: opening
// a FIFO waits for its reader, as a command-line tool's should; otherwise one without a reader
// fails at once, as a window's must. Throws OutputError when the target cannot be opened: a
// folder, a missing folder, no permission.
std::unique_ptr<OutputTarget> openOutputTarget(const std::string &name, bool waitForReader);
std::unique_ptr<OutputTarget> standardOutputTarget();

// Whether the name leads to the file standard output is open on.
bool namesStandardOutput(const std::string &name);

// Whether output to the name ("-": standard output) would go to a terminal, where a picture's
// bytes garble the screen. Nothing is opened to find out: opening some devices acts.
bool namesTerminal(const std::string &name);

// Throws OutputError unless the folder a file of this name would go in can be opened: for
// outputs made later, checked before any long work.
void checkOutputFolder(const std::string &name);

// Removes every temporary file this process has made and not yet put in place, and keeps any
// from being put in place afterwards: for a process about to end on a signal.
void removeAllTemporaryFilesForGood() noexcept;

} // namespace output
