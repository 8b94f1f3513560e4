// One run of volutra-render: checks and converts the texts as the main window does, draws the
// curve into the chosen output and measures it.
#pragma once

#include "drawing.h"
#include "numbertext.h"
#include "options.h"
#include "outputfile.h"

#include <string>
#include <vector>

// What a run made: the statistics text (empty unless asked for) and the output files, complete
// but not yet in place, so that the statistics can be written and checked first.
struct RenderResult {
    std::string statistics;
    std::vector<output::OutputFile> files; // to publish() in this order
};

// Throws std::exception with the message to show when the drawing fails (an arithmetic error,
// a write error); the output files are then left as they were.
RenderResult render(const RenderOptions &options, const curlicue::NumberFormat &format);

// The text of the preset's S that a render starts from, in the format.
std::string presetText(int preset, const curlicue::NumberFormat &format);

// The pixel mapping of the options' placement: the origin given or the preset's default.
PixelMapping placementOf(const RenderOptions &options, std::int32_t L);
