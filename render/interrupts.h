// Interrupts of a run (Ctrl-C, kill, a closed terminal): SIGINT, SIGTERM and SIGHUP remove every
// temporary file of the run, clear the progress line and end the process with status
// 128 + the signal's number, leaving every existing file as it was.
#pragma once

// Blocks the three signals in the calling thread, and so in every thread it starts later, and
// starts the one thread that waits for them. Call it first, before any other thread exists.
void handleInterrupts();
