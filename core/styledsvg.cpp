/*
 * Writes the picture as SVG text straight to the output file while the segments arrive, so the
 * curve itself is not held in memory. The constructor writes the header and background, add()
 * extends or starts a path element, and finish() closes what is open, so the calls must come in
 * that order. The open path's colour, length and last point decide whether a segment continues the
 * line, moves within the path or begins a new element.
 */
#include "core/styledsvg.h"

#include <charconv>
#include <cmath>

namespace {
// Hundredths of a pixel are finer than any screen or printer shows.
constexpr int Decimals = 2;
constexpr double LongestFixed = 1e15;
} // namespace

StyledSvgWriter::StyledSvgWriter(output::OutputFile &out, std::int32_t width, std::int32_t height,
                                 const style::Style &style, std::int64_t segments)
    : out_(out), style_(style), lastSegment_(double(std::max<std::int64_t>(segments - 1, 0)))
{
    if (style.colormap)
        colours_ = style::ColormapColours(*style.colormap);
    const std::string size = std::to_string(width) + "\" height=\"" + std::to_string(height);
    out_.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
               "xmlns=\"http://www.w3.org/2000/svg\" width=\""
               + size + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height)
               + "\">\n");
    if (style.background)
        out_.write("<rect width=\"100%\" height=\"100%\" fill=\""
                   + style::ColourText(*style.background) + "\"/>\n");
}

void StyledSvgWriter::add(style::PixelPoint a, style::PixelPoint b)
{
    style::Rgb colour = style_.colour;
    if (style_.colormap) {
        colour = colours_[style::ColourIndexAlong(double(segment_), lastSegment_,
                                                  style_.colormap->cycles)];
    }
    // Undrawable segments count too, so a colour depends on the place along the curve and not on
    // what was drawn before.
    ++segment_;
    if (!style::coverage::drawable(a, b)) {
        closePath();
        return;
    }
    if (pathOpen_ && (segmentsInPath_ == SegmentsPerPath || colour != pathColour_))
        closePath();
    // Exact comparison is enough: a segment that goes on from the last one brings the same
    // doubles, and needs only its end written.
    const bool move = !pathOpen_ || a.x != last_.x || a.y != last_.y;
    if (!pathOpen_) {
        out_.write("<path transform=\"translate(0.5 0.5)\" fill=\"none\" stroke=\""
                   + style::ColourText(colour) + "\" stroke-width=\""
                   + style::WidthText(style_.width)
                   + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\" d=\"");
        pathOpen_ = true;
        pathColour_ = colour;
        segmentsInPath_ = 0;
    } else if (move) {
        out_.write("\n");
    }
    if (move) {
        out_.write("M");
        writePoint(a);
    }
    out_.write(" L");
    writePoint(b);
    last_ = b;
    ++segmentsInPath_;
}

void StyledSvgWriter::writePoint(style::PixelPoint point)
{
    char text[64];
    const auto number = [&text](double value) {
        // Fixed with the decimals, trailing zeros dropped; beyond any picture, the shortest.
        const auto result =
            std::fabs(value) < LongestFixed
                ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, Decimals)
                : std::to_chars(text, text + sizeof text, value);
        char *end = result.ptr;
        if (std::fabs(value) < LongestFixed) {
            // The decimal point stops this loop, so whole-number zeros survive: "100.00" becomes
            // "100." and then "100".
            while (end[-1] == '0')
                --end;
            if (end[-1] == '.')
                --end;
        }
        std::string_view written(text, std::size_t(end - text));
        // A small negative rounds to "-0.00", which the trimming leaves as "-0".
        return written == "-0" ? std::string_view("0") : written;
    };
    // The text lies in the shared buffer, so x must be written out before y is formatted.
    out_.write(number(point.x));
    out_.write(" ");
    out_.write(number(point.y));
}

void StyledSvgWriter::closePath()
{
    if (pathOpen_)
        out_.write("\"/>\n");
    pathOpen_ = false;
}

void StyledSvgWriter::finish()
{
    closePath();
    out_.write("</svg>\n");
}
