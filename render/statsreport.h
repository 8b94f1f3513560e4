// The text that --stats prints.
#pragma once

#include "boundingbox.h"
#include "curvestatistics.h"

#include <string>

std::string statisticsReport(const curlicue::CurveMeasures &measures,
                             const curlicue::BoundingBox<std::int32_t> &pixels);
