// The text of a curve's statistics, as volutra-render --stats prints it and the window shows
// it.
#pragma once

#include "engine/basics/boundingbox.h"
#include "engine/stats/curvestatistics.h"

#include <string>

std::string statisticsReport(const curlicue::CurveMeasures &measures,
                             const curlicue::BoundingBox<std::int64_t> &pixels);

// The shortest text that reads back as the same double, whatever the locale; a whole number up
// to 2^53 in plain digits (100000, not 1e+05).
std::string roundTripText(double value);

// A sweep's statistics table: a CSV header, and one row per frame.
std::string statisticsTableHeader();
std::string statisticsTableRow(std::int32_t frame, double S,
                               const curlicue::CurveMeasures &measures,
                               const curlicue::BoundingBox<std::int64_t> &pixels);
