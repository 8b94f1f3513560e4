// One run of volutra-render: checks and converts the texts as the main window does, draws the
// curve (or a sweep's frames) into the chosen output and measures it.
#pragma once

#include "core/progress.h"
#include "core/request.h"

// Throws std::exception with the message to show when the drawing fails (an arithmetic error,
// a write error), or WorkCancelled when the progress was cancelled; the output files are then
// left as they were.
RenderResult render(const RenderOptions &options, const curlicue::NumberFormat &format,
                    Progress &progress);
