/*
 * Formats a curve's measures as text, either a readable report or a CSV row that matches a fixed
 * header. Doubles pass through roundTripText in both, so a printed value reads back unchanged,
 * while integers go through std::to_string. An empty temperature marks a curve without segments:
 * the report then ends with a notice, and the row leaves its measured columns blank.
 */
#include "engine/stats/statsreport.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
std::string number(double value)
{
    return roundTripText(value);
}

std::string number(std::int64_t value)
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

std::string roundTripText(double value)
{
    char digits[32];
    // Every integer up to 2^53 is a double of its own, so its digits read back exactly; the
    // shortest form would write 100000 as 1e+05.
    constexpr double WholeLimit = 0x1p53;
    // The range test comes first so that the integer cast below meets only values that fit;
    // infinities and NaN fail here and take the other form. Negative zero does too, since as an
    // integer it would lose its sign.
    const bool whole = std::abs(value) <= WholeLimit && value == std::trunc(value)
                       && !(value == 0 && std::signbit(value));
    const auto result =
        whole ? std::to_chars(digits, digits + sizeof digits, static_cast<std::int64_t>(value))
              : std::to_chars(digits, digits + sizeof digits, value);
    return std::string(digits, result.ptr);
}

std::string statisticsTableHeader()
{
    return "frame,s,segments,length,hull_perimeter,temperature,min_x,max_x,min_y,max_y,"
           "pixel_min_x,pixel_max_x,pixel_min_y,pixel_max_y\n";
}

std::string statisticsTableRow(std::int32_t frame, double S,
                               const curlicue::CurveMeasures &measures,
                               const curlicue::BoundingBox<std::int64_t> &pixels)
{
    std::vector<std::string> fields{std::to_string(frame), number(S),
                                    std::to_string(measures.segments)};
    if (measures.temperature) { // without a segment there is nothing to measure
        for (double v :
             {measures.length, measures.hullPerimeter, *measures.temperature, measures.box.minX,
              measures.box.maxX, measures.box.minY, measures.box.maxY})
            fields.push_back(number(v));
        for (std::int64_t v : {pixels.minX, pixels.maxX, pixels.minY, pixels.maxY})
            fields.push_back(std::to_string(v));
    }
    // Pads to the header's 14 columns: a row without measures has 3 fields and gains 11 empty
    // ones, so this count must change together with the header and the pushes above.
    fields.resize(14);
    std::string row;
    for (const std::string &field : fields) {
        row += field;
        row += ',';
    }
    // The loop puts a comma after the last field too; that one becomes the line end.
    row.back() = '\n';
    return row;
}

std::string statisticsReport(const curlicue::CurveMeasures &measures,
                             const curlicue::BoundingBox<std::int64_t> &pixels)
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
