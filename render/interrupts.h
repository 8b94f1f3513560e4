// Signals that end a run: an interrupt (Ctrl-C, Ctrl-\), kill, a closed terminal or pipe, an
// alarm or profiling timer, a CPU or file-size limit, the two user signals. Each removes every
// temporary file of the run, clears the progress line and ends the process with status
// 128 + the signal's number, leaving every existing file as it was.
#pragma once

// Blocks the signals in the calling thread, and so in every thread it starts later, and starts
// the one thread that waits for them. Call it first, before any other thread exists. Throws
// std::system_error when the thread cannot start.
//
// A write past the file-size limit, or into a pipe nobody reads, raises its signal in the
// thread that wrote, where it stays blocked: the write fails with EFBIG or EPIPE instead, and
// the run reports the one and ends by the other (endBySignal).
void handleInterrupts();

// Ends the process as the signal does: removes every temporary file, clears the progress line
// and exits with 128 + signal.
[[noreturn]] void endBySignal(int signal);
