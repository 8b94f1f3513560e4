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

// A view of a curve, whatever the picture's size: the curve point at the picture's centre and the
// pixels a curve unit takes. The window's views are these; volutra-render --view takes one.
struct CurveView {
    double x = 0, y = 0, scale = 1;
    friend bool operator==(const CurveView &, const CurveView &) = default;
};

// The mapping of a view for a width x height picture: the view's point at the picture's centre,
// ((width - 1) / 2, (height - 1) / 2), as a fit centres its curve.
FitMapping MappingOf(const CurveView &view, std::int32_t width, std::int32_t height);
// The view that shows a model extent as FitMappingOf does: MappingOf of it is FitMappingOf's
// mapping, to the bit.
CurveView FittedView(const BoundingBox<double> &extent, std::int32_t width, std::int32_t height);
// The view a mapping shows in a width x height picture (the line length and origin of the
// fields', say).
CurveView ViewOf(const FitMapping &mapping, std::int32_t width, std::int32_t height);

// The view scaled by factor about the pixel point (px, py) of a width x height picture: the
// curve point under it stays there.
CurveView ZoomedAbout(const CurveView &view, double factor, double px, double py,
                      std::int32_t width, std::int32_t height);
// The view moved so that its picture moves by (dx, dy) pixels.
CurveView MovedBy(const CurveView &view, double dx, double dy);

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
