// A view as one line of text, "X,Y,SCALE": the curve point at the picture's centre and the pixels
// a curve unit takes, each the shortest text that reads back to the same double, with a point
// whatever the locale, so that a view copied from the window pastes into any shell or window.
// volutra-render --view takes this text; the window copies and pastes it.
#pragma once

#include "engine/scalemapping.h"

#include <optional>
#include <string>

std::string ViewText(const curlicue::CurveView &view);

// The view, or nothing for a text that is not three numbers, the scale above zero, all finite.
// Blanks around the numbers and a leading "--view" or "--view=" are taken as part of a pasted
// command line.
std::optional<curlicue::CurveView> ParseViewText(std::string text);

// Why the curve of N points cannot be drawn exactly in the view in a width x height picture (its
// pixels would leave what doubles hold to a pixel), naming the nearest exact scale; empty where
// it can.
std::string ViewDepthProblem(const curlicue::CurveView &view, std::int32_t width,
                             std::int32_t height, std::int32_t N);
