// Every mapping from model units to pixels as a real-valued scale and offsets: a fit's, a view's,
// and, with the scale a line length and the offsets an origin, the window's own at actual size,
// ToPixel to the bit: X = round(scale * x + offsetX), Y = round(offsetY - scale * y).
#pragma once

#include "engine/basics/boundingbox.h"
#include "engine/generator.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace curlicue {

struct ScaleMapping {
    double scale = 1, offsetX = 0, offsetY = 0;
    // A view's mapping keeps its pixel coordinates whole; the window's at actual size wraps them
    // round to 32 bits as ToPixel does. A fit's stay on the picture, where the two agree.
    bool whole = false;
    void operator()(CurvePoint p, std::int64_t &X, std::int64_t &Y) const
    {
        X = pixel(scale * p.x + offsetX);
        Y = pixel(offsetY - scale * p.y);
    }
    // A coordinate before rounding, rounded.
    std::int64_t pixel(double v) const
    {
        return whole ? std::llrint(v) // within ViewPixelReach: exact, and defined
                     : PixelCoordinate(v);
    }
    friend bool operator==(const ScaleMapping &, const ScaleMapping &) = default;
};

// The mapping that scales and centres a model extent into a width x height picture, 10 pixels
// from its edges.
ScaleMapping FitMappingOf(const BoundingBox<double> &extent, std::int32_t width,
                          std::int32_t height);

// A view of a curve, whatever the picture's size: the curve point at the picture's centre and the
// pixels a curve unit takes. The window's views are these; volutra-render --view takes one.
struct CurveView {
    double x = 0, y = 0, scale = 1;
    friend bool operator==(const CurveView &, const CurveView &) = default;
};

// The mapping of a view for a width x height picture: the view's point at the picture's centre,
// ((width - 1) / 2, (height - 1) / 2), as a fit centres its curve.
ScaleMapping MappingOf(const CurveView &view, std::int32_t width, std::int32_t height);

// How far from the origin a curve of N points can reach, in curve units: N unit steps, give or
// take their sums' roundings.
inline double CurveReach(std::int32_t N)
{
    return double(N) * (1 + 0x1p-20) + 2;
}

// How deep a view goes. Its pixels are exact while every pixel coordinate its curve can reach
// stays within +-2^50: there a double still holds a coordinate, and the product and sum that
// make it, to an eighth of a pixel (and a curve point's own rounding, at most |p| 2^-53 with
// |p| within the reach, to a quarter), and the 64-bit raster takes the coordinate whole.
// Deeper, a picture would show the doubles' grid, not the curve.
inline constexpr double ViewPixelReach = 0x1p50;
// Shallower than this scale shows nothing new: every curve lies within a pixel.
inline constexpr double ShallowestScale = 0x1p-40;

// Whether the curve of N points in the view, in a width x height picture, is exact: the scale
// finite and no shallower than ShallowestScale, every pixel coordinate within ViewPixelReach.
bool ViewIsExact(const CurveView &view, std::int32_t width, std::int32_t height, std::int32_t N);
// The view itself where it is exact; else the same centre at the nearest exact scale (the
// deepest, or the shallowest); none when no scale is exact about that centre.
std::optional<CurveView> NearestExactView(const CurveView &view, std::int32_t width,
                                          std::int32_t height, std::int32_t N);
// Whether the view is within a thousandth of its centre's deepest exact scale.
bool AtDeepestScale(const CurveView &view, std::int32_t width, std::int32_t height, std::int32_t N);
// The view that shows a model extent as FitMappingOf does: MappingOf of it is FitMappingOf's
// mapping, to the bit.
CurveView FittedView(const BoundingBox<double> &extent, std::int32_t width, std::int32_t height);
// The view a mapping shows in a width x height picture (the line length and origin of the
// fields', say).
CurveView ViewOf(const ScaleMapping &mapping, std::int32_t width, std::int32_t height);

// The view scaled by factor about the pixel point (px, py) of a width x height picture: the
// curve point under it stays there.
CurveView ZoomedAbout(const CurveView &view, double factor, double px, double py,
                      std::int32_t width, std::int32_t height);
// The view moved so that its picture moves by (dx, dy) pixels.
CurveView MovedBy(const CurveView &view, double dx, double dy);

// Whether the pixel box of a curve of N points drawn under the mapping follows from its model
// box, so that it need not be kept line by line: the mapping is monotone in each coordinate, so
// it does wherever no pixel coordinate can leave the 32 bits, where they wrap round, and for a
// whole mapping (a view's, a fit's) within ViewPixelReach.
bool PixelBoxFollowsModel(const ScaleMapping &mapping, std::int32_t N);
// That pixel box: the ends of the model box's sides mapped.
BoundingBox<std::int64_t> PixelBoxOf(const BoundingBox<double> &model, const ScaleMapping &mapping);
// Else the pixel box grows line by line. Each line of a curve starts where the one before
// ended, so only the first line's start is new.
inline void ExtendByLine(BoundingBox<std::int64_t> &pixels, const PixelLine &line)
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
