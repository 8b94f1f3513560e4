/*
 * Holds the hook in one plain global; while it is null, a step does nothing.
 */
#include "platform/replacesteps.h"

namespace output {

namespace {
ReplaceStepHook stepHook = nullptr;
} // namespace

void setReplaceStepHook(ReplaceStepHook hook)
{
    stepHook = hook;
}

void replaceStep(ReplaceStep step)
{
    if (stepHook)
        stepHook(step);
}

} // namespace output
