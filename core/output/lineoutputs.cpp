#include "core/output/lineoutputs.h"

#include <charconv>

namespace {
void writeNumber(output::OutputFile &out, std::int64_t value)
{
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.write(std::string_view(digits, std::size_t(result.ptr - digits)));
}

// A point's coordinates with the separator between them.
void writePoint(output::OutputFile &out, std::int64_t x, std::string_view separator, std::int64_t y)
{
    writeNumber(out, x);
    out.write(separator);
    writeNumber(out, y);
}
} // namespace

SvgWriter::SvgWriter(output::OutputFile &out, std::int32_t width, std::int32_t height) : out_(out)
{
    out_.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "
               "xmlns=\"http://www.w3.org/2000/svg\" width=\"");
    writeNumber(out_, width);
    out_.write("\" height=\"");
    writeNumber(out_, height);
    out_.write("\" viewBox=\"0 0 ");
    writePoint(out_, width, " ", height);
    out_.write("\">\n<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n");
}

void SvgWriter::DrawLine(const curlicue::PixelLine &line)
{
    if (pathOpen_ && segmentsInPath_ == SegmentsPerPath) {
        out_.write("\"/>\n");
        pathOpen_ = false;
    }
    // A polyline's segments join: only a segment that starts elsewhere, or a new path, needs a
    // move.
    const bool move = !pathOpen_ || line.X1 != lastX_ || line.Y1 != lastY_;
    if (!pathOpen_) {
        out_.write("<path transform=\"translate(0.5 0.5)\" fill=\"none\" stroke=\"#ff0000\" "
                   "stroke-width=\"1\" shape-rendering=\"crispEdges\" d=\"");
        pathOpen_ = true;
        segmentsInPath_ = 0;
    } else if (move) {
        out_.write("\n");
    }
    if (move) {
        out_.write("M");
        writePoint(out_, line.X1, " ", line.Y1);
    }
    out_.write(" L");
    writePoint(out_, line.X2, " ", line.Y2);
    lastX_ = line.X2;
    lastY_ = line.Y2;
    ++segmentsInPath_;
}

void SvgWriter::finish()
{
    if (pathOpen_)
        out_.write("\"/>\n");
    out_.write("</svg>\n");
}

CsvWriter::CsvWriter(output::OutputFile &out) : out_(out)
{
    out_.write("x1,y1,x2,y2\n");
}

void CsvWriter::DrawLine(const curlicue::PixelLine &line)
{
    writePoint(out_, line.X1, ",", line.Y1);
    out_.write(",");
    writePoint(out_, line.X2, ",", line.Y2);
    out_.write("\n");
}
