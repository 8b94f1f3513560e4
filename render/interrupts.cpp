#include "interrupts.h"

#include "progressbar.h"
#include "temporaryfiles.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <thread>

void handleInterrupts()
{
    // A thread that waits for the signals may do what a signal handler may not: take the
    // temporary files' lock, so that no file is half renamed when the run ends.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        output::removeAllTemporaryFilesForGood();
        ProgressBar::clearShownLine();
        _exit(128 + signal);
    }).detach();
}
