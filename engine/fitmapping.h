// A real-valued scale and offset from model units to pixels: the mapping of a fit, and of the
// window's views. With the scale a line length and the offsets an origin it is the window's own
// mapping, ToPixel, to the bit: X = round(scale * x + offsetX), Y = round(offsetY - scale * y).
#pragma once

#include "boundingbox.h"
#include "generator.h"

#include <cstdint>

namespace curlicue {

struct FitMapping {
    double scale = 1, offsetX = 0, offsetY = 0;
    void operator()(CurvePoint p, std::int32_t &X, std::int32_t &Y) const
    {
        X = PixelCoordinate(scale * p.x + offsetX);
        Y = PixelCoordinate(offsetY - scale * p.y);
    }
    friend bool operator==(const FitMapping &, const FitMapping &) = default;
};

// The mapping that scales and centres a model extent into a width x height picture, 10 pixels
// from its edges.
FitMapping FitMappingOf(const BoundingBox<double> &extent, std::int32_t width, std::int32_t height);

// The mapping scaled by factor about the pixel point (x, y), which stays where it is.
FitMapping ZoomedAbout(const FitMapping &mapping, double factor, double x, double y);

// The mapping moved by whole pixels: every pixel of its drawing moves by (dx, dy), as long as
// the offsets stay exact (whole numbers below 2^52 always do).
FitMapping MovedBy(const FitMapping &mapping, std::int32_t dx, std::int32_t dy);

// Whether the pixel box of a curve of N points drawn under the mapping follows from its model
// box, so that it need not be kept line by line: the mapping is monotone in each coordinate, so
// it does wherever no pixel coordinate can leave the 32 bits, where they wrap round.
bool PixelBoxFollowsModel(const FitMapping &mapping, std::int32_t N);
// That pixel box: the ends of the model box's sides mapped.
BoundingBox<std::int32_t> PixelBoxOf(const BoundingBox<double> &model, const FitMapping &mapping);
// Else the pixel box grows line by line. Each line of a curve starts where the one before
// ended, so only the first line's start is new.
inline void ExtendByLine(BoundingBox<std::int32_t> &pixels, const PixelLine &line)
{
    if (pixels.empty)
        pixels.add(line.X1, line.Y1);
    pixels.add(line.X2, line.Y2);
}

// Adds the source's curve (a CurlicueGenerator, or anything with its Next) to the extent,
// computed exactly as a drawing computes it; step() is called once a segment.
template <typename Source, typename Step>
void ExtendByCurve(Source &source, BoundingBox<double> &extent, Step &&step)
{
    bool first = true;
    CurvePoint start, end;
    while (source.Next(start, end)) {
        if (first) // every later segment starts where the previous one ended
            extent.add(start.x, start.y);
        first = false;
        extent.add(end.x, end.y);
        step();
    }
}

} // namespace curlicue
