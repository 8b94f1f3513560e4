#include "interrupts.h"

#include "progressbar.h"
#include "temporaryfiles.h"
#include "threadstart.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>

namespace {
constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
} // namespace

void handleInterrupts()
{
    // A thread that waits for the signals may do what a signal handler may not: take the
    // temporary files' lock, so that no file is half renamed when the run ends.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : EndingSignals)
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    curlicue::StartThread([signals] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        endBySignal(signal);
    }).detach();
}

void endBySignal(int signal)
{
    output::removeAllTemporaryFilesForGood();
    ProgressBar::clearShownLine();
    _exit(128 + signal);
}
