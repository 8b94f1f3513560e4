// What a run of volutra-render reads and makes, shared by single renders and sweeps: the three
// fields' texts read as the main window reads them, the placement, and the result.
#pragma once

#include "core/drawing.h"
#include "core/output/outputfile.h"
#include "core/renderoptions.h"
#include "engine/drawcommand.h"
#include "engine/numbertext.h"

#include <string>
#include <vector>

// What a run made: the statistics text (empty unless asked for) and the output files, complete
// but not yet in place, so that the statistics can be written and checked first.
struct RenderResult {
    std::string statistics;
    std::vector<output::OutputFile> files; // to publish() in this order
};

// The text of the preset's S that a render starts from, in the format.
std::string presetText(int preset, const curlicue::NumberFormat &format);

// S, N and L from the options' texts, checked and converted as the window does; a sweep's S
// comes from its frames (sText "0" stands in). Throws std::runtime_error with the window's
// message for an empty field, ConversionError for a text that is no number.
curlicue::DrawRequest readRequest(const RenderOptions &options,
                                  const curlicue::NumberFormat &format);

// The pixel mapping of the options' placement: the view, the window's mapping, the origin given
// or the preset's default. Throws std::runtime_error for a view too deep to draw exactly.
PixelMapping placementOf(const RenderOptions &options, const curlicue::DrawRequest &request);
