// What ends a command-line run from outside: on POSIX an interrupt (Ctrl-C, Ctrl-\), kill, a
// closed terminal or pipe, an alarm or profiling timer, a CPU or file-size limit, the two user
// signals; on Windows Ctrl+C, Ctrl+Break and a closed console, a logoff or a shutdown.
#pragma once

namespace platform {

// Has end called, on a thread of its own where it may take locks, with the exit status the
// event calls for (128 + the POSIX signal's number; on Windows 130 for Ctrl+C, 149 for
// Ctrl+Break, 129 for a closed console, a logoff or a shutdown). end must not return.
// Call it first, before any other thread exists: on POSIX the signals are blocked in the
// calling thread and so in every thread it starts later. Throws std::system_error when the
// thread cannot start.
//
// A write past the file-size limit, or into a pipe nobody reads, then fails with EFBIG or
// EPIPE instead of raising its signal: the run reports the one and ends by the other.
void watchEndingSignals(void (*end)(int status));

// For a program that reports such failures itself: a write past the file-size limit, or into a
// pipe nobody reads, fails with EFBIG or EPIPE and ends nothing.
void ignoreWriteSignals();

// The exit status of a run whose reader went away (a write failed with EPIPE).
int brokenPipeStatus();

// Ends the process at once with the status: no destructors, no buffers flushed.
[[noreturn]] void exitAtOnce(int status);

} // namespace platform
