// Line outputs: the lines of a drawing as an SVG vector drawing or as a CSV list, streamed to
// an output file as they come.
#pragma once

#include "core/output/outputfile.h"
#include "engine/generator.h"

// White background, the lines in red, width 1, on the pixel centres the picture paints. The
// lines go in path elements of at most SegmentsPerPath segments each, one starting where the
// last ended: XML tools refuse attributes of many megabytes.
class SvgWriter {
public:
    static constexpr int SegmentsPerPath = 10000;

    SvgWriter(output::OutputFile &out, std::int32_t width, std::int32_t height);
    void DrawLine(const curlicue::PixelLine &line);
    void finish();

private:
    output::OutputFile &out_;
    bool pathOpen_ = false;
    int segmentsInPath_ = 0;
    std::int64_t lastX_ = 0, lastY_ = 0;
};

// A header "x1,y1,x2,y2", then one line per row.
class CsvWriter {
public:
    explicit CsvWriter(output::OutputFile &out);
    void DrawLine(const curlicue::PixelLine &line);

private:
    output::OutputFile &out_;
};
