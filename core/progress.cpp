/*
 * Names each phase for display; Drawing leaves the switch early, sharing its name with any value
 * outside the enumeration.
 */
#include "core/progress.h"

const char *PhaseName(Phase phase)
{
    switch (phase) {
    case Phase::Fitting:
        return "fitting";
    case Phase::Measuring:
        return "measuring";
    case Phase::Drawing:
        break;
    case Phase::Encoding:
        return "encoding";
    case Phase::Frames:
        return "frames";
    case Phase::Frame:
        return "frame";
    }
    return "drawing";
}
