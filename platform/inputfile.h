// A small input file read whole by its name (UTF-8 on Windows; on POSIX the name's bytes as the
// system spells them, so that a name that is no text in the locale's encoding is still found).
#pragma once

#include <cstddef>
#include <string>

namespace output {

struct InputFile {
    enum class Outcome { Read, CannotOpen, CannotRead, TooLarge, NotRegular };
    Outcome outcome = Outcome::Read;
    std::string bytes;  // what was read, when it was
    std::string reason; // the system's reason, for CannotOpen and CannotRead
};

enum class InputKinds {
    Any,         // a FIFO or a device too, read as far as the limit
    RegularOnly, // anything else is NotRegular, found without waiting for a FIFO's writer
};

// Reads at most limit bytes: a larger file (or a FIFO or device that gives more) is TooLarge,
// found from its size before anything is read where it has one.
InputFile readInputFile(const std::string &name, std::size_t limit,
                        InputKinds kinds = InputKinds::Any);

} // namespace output
