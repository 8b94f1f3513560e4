#include "platform/endingsignals.h"

#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <thread>

namespace platform {

namespace {
constexpr int EndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGPIPE, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ};
} // namespace

void watchEndingSignals(void (*end)(int status))
{
    // A thread that waits for the signals may do what a signal handler may not: take the
    // temporary files' lock, so that no file is half renamed when the run ends.
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : EndingSignals)
        sigaddset(&signals, signal);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    std::thread([signals, end] {
        int signal = 0;
        while (sigwait(&signals, &signal) != 0) {
        }
        end(128 + signal);
    }).detach();
}

void ignoreWriteSignals()
{
    std::signal(SIGXFSZ, SIG_IGN);
    std::signal(SIGPIPE, SIG_IGN);
}

int brokenPipeStatus()
{
    return 128 + SIGPIPE;
}

void exitAtOnce(int status)
{
    _exit(status);
}

} // namespace platform
