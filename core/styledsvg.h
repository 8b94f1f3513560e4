// A curve's segments as an SVG drawing in a style: the lines in the style's colour and width,
// antialiased and joined round, on its background (none: transparent), their ends at the
// unrounded pixel points the styled picture draws. Colour along the curve goes in paths of one
// colour each, a colour being one of the colormap's 256.
#pragma once

#include "core/output/outputfile.h"
#include "core/style/styledraster.h"

#include <cstdint>
#include <string>

class StyledSvgWriter {
public:
    static constexpr int SegmentsPerPath = 10000;

    StyledSvgWriter(output::OutputFile &out, std::int32_t width, std::int32_t height,
                    const style::Style &style, std::int64_t segments);
    // The next segment of the curve.
    void add(style::PixelPoint a, style::PixelPoint b);
    void finish();

private:
    void closePath();
    void writePoint(style::PixelPoint point);

    output::OutputFile &out_;
    style::Style style_;
    std::array<style::Rgb, 256> colours_{};
    double lastSegment_;
    std::int64_t segment_ = 0;
    bool pathOpen_ = false;
    int segmentsInPath_ = 0;
    style::Rgb pathColour_ = 0;
    style::PixelPoint last_{0, 0};
};
