// Sweeps and zoom flights: frames of S running from one value to another, or of a view moving
// to another, as an animated GIF, numbered files or a statistics table, rendered on all cores.
#pragma once

#include "core/progress.h"
#include "core/renderoptions.h"
#include "core/request.h"
#include "engine/numbertext.h"

#include <string>

// Throws std::exception with the message to show when a frame fails, naming the frame and its
// S or view, once the numbered files of the frames before it are in place; returns the statistics
// table (empty unless asked for) and the files to publish.
RenderResult renderSweep(const RenderOptions &options, const curlicue::NumberFormat &format,
                         Progress &progress);
