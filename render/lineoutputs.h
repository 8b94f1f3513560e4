// Line outputs of volutra-render: the lines of a drawing as an SVG vector drawing or as a CSV
// list, streamed to a device as they come.
#pragma once

#include "generator.h"

#include <QIODevice>

#include <string>

// Collects text and hands it to the device in large pieces.
class BufferedWriter {
public:
    explicit BufferedWriter(QIODevice *device) : device_(device) {}
    ~BufferedWriter() { flush(); }
    void write(std::string_view text)
    {
        buffer_ += text;
        if (buffer_.size() >= 1 << 16)
            flush();
    }
    void writeNumber(std::int32_t value);
    void flush();

private:
    QIODevice *device_;
    std::string buffer_;
};

// White background, the lines in red, width 1, on the pixel centres the picture paints.
class SvgWriter {
public:
    SvgWriter(QIODevice *device, std::int32_t width, std::int32_t height);
    void DrawLine(const curlicue::PixelLine &line);
    void finish();

private:
    BufferedWriter out_;
    bool started_ = false;
    std::int32_t lastX_ = 0, lastY_ = 0;
};

// A header "x1,y1,x2,y2", then one line per row.
class CsvWriter {
public:
    explicit CsvWriter(QIODevice *device);
    void DrawLine(const curlicue::PixelLine &line);
    void finish() { out_.flush(); }

private:
    BufferedWriter out_;
};
