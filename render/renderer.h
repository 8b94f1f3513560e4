// One run of volutra-render: checks and converts the texts as the main window does, draws the
// curve into the chosen output and measures it.
#pragma once

#include "drawing.h"
#include "numbertext.h"
#include "options.h"

#include <string>

// Throws std::exception with the message to show when the drawing fails (an empty field, a
// text that is no number, an arithmetic error, a write error); the output file is then left as
// it was. Returns the statistics text, empty unless asked for.
std::string render(const RenderOptions &options, const curlicue::NumberFormat &format);

// The text of the preset's S that a render starts from, in the format.
std::string presetText(int preset, const curlicue::NumberFormat &format);

// The pixel mapping of the options' placement: the origin given or the preset's default.
PixelMapping placementOf(const RenderOptions &options, std::int32_t L);
