#include "statsreport.h"

#include <charconv>

namespace {
// The shortest text that reads back as the same double, whatever the locale.
std::string number(double value)
{
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string number(std::int32_t value)
{
    return std::to_string(value);
}

template <typename T>
std::string box(const curlicue::BoundingBox<T> &b)
{
    return "x " + number(b.minX) + " to " + number(b.maxX) + ", y " + number(b.minY) + " to "
           + number(b.maxY);
}
} // namespace

std::string statisticsReport(const curlicue::CurveMeasures &measures,
                             const curlicue::BoundingBox<std::int32_t> &pixels)
{
    std::string report = "segments: " + std::to_string(measures.segments) + "\n";
    if (!measures.temperature)
        return report + "no curve to measure: the drawing has no segments\n";
    report += "length: " + number(measures.length) + " (model units)\n";
    report += "bounding box (model units): " + box(measures.box) + "\n";
    report += "bounding box (pixels): " + box(pixels) + "\n";
    report += "convex hull perimeter: " + number(measures.hullPerimeter) + " (model units)\n";
    report += "temperature: " + number(*measures.temperature) + "\n";
    return report;
}
