/*
 * Ties the events that end a run to endRun, which cleans up and then exits at once.
 */
#include "render/interrupts.h"

#include "engine/threadstart.h"
#include "platform/endingsignals.h"
#include "platform/outputtarget.h"
#include "render/progressbar.h"

#include <system_error>

void handleInterrupts()
{
    try {
        platform::watchEndingSignals(endRun);
    } catch (const std::system_error &error) {
        // main catches this type around the call, not std::system_error.
        throw curlicue::ThreadStartError(error.code().message());
    }
}

void endRun(int status)
{
    output::removeAllTemporaryFilesForGood();
    ProgressBar::clearShownLine();
    platform::exitAtOnce(status);
}
