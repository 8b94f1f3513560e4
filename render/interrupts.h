// What ends a run from outside (platform/endingsignals.h): each removes every temporary file of
// the run, clears the progress line and ends the process with the status the event calls for,
// leaving every existing file as it was.
#pragma once

// Starts watching. Call it first, before any other thread exists. Throws
// curlicue::ThreadStartError when the watching thread cannot start.
void handleInterrupts();

// Ends the process as a signal would, with this exit status: removes every temporary file,
// clears the progress line and exits.
[[noreturn]] void endRun(int status);
