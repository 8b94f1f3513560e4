#include "interrupts.h"

#include "endingsignals.h"
#include "outputtarget.h"
#include "progressbar.h"
#include "threadstart.h"

#include <system_error>

void handleInterrupts()
{
    try {
        platform::watchEndingSignals(endRun);
    } catch (const std::system_error &error) {
        throw curlicue::ThreadStartError(error.code().message());
    }
}

void endRun(int status)
{
    output::removeAllTemporaryFilesForGood();
    ProgressBar::clearShownLine();
    platform::exitAtOnce(status);
}
