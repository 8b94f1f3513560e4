// Sweeps: frames of S running from one value to another, as an animated GIF, numbered files
// or a statistics table, rendered on all cores.
#pragma once

#include "numbertext.h"
#include "options.h"

#include <string>

// Throws std::exception with the message to show when a frame fails, naming the frame and its
// S; returns the statistics table, empty unless asked for.
std::string renderSweep(const RenderOptions &options, const curlicue::NumberFormat &format);
