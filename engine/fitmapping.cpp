/*
 * Converts between model extents, views and pixel mappings, with y up in the model and down in
 * pixels. A fit finds one scale for both axes and offsets that centre the extent; a view keeps the
 * centre point instead, so zooming and moving edit the view and MappingOf turns it back into
 * offsets. Nothing is shared between calls.
 */
#include "fitmapping.h"

#include <algorithm>
#include <cmath>

namespace curlicue {

namespace {
constexpr double FitMargin = 10; // pixels
} // namespace

FitMapping FitMappingOf(const BoundingBox<double> &box, std::int32_t width, std::int32_t height)
{
    FitMapping mapping;
    if (box.empty)
        return mapping;
    // Small pictures shrink the margin, so that the two margins take at most half of either side:
    // a width of 21 gives 5.
    const double margin = std::min({FitMargin, (width - 1) / 4.0, (height - 1) / 4.0});
    const double extentX = box.maxX - box.minX, extentY = box.maxY - box.minY;
    // A flat extent sets no limit, leaving the scale to the other axis: 100 x 0 in 221 x 121 gives
    // (220 - 20) / 100 = 2.
    const double scaleX = extentX > 0 ? (width - 1 - 2 * margin) / extentX : HUGE_VAL;
    const double scaleY = extentY > 0 ? (height - 1 - 2 * margin) / extentY : HUGE_VAL;
    mapping.scale = std::min(scaleX, scaleY);
    mapping.offsetX = (width - 1) / 2.0 - mapping.scale * ((box.minX + box.maxX) / 2);
    mapping.offsetY = (height - 1) / 2.0 + mapping.scale * ((box.minY + box.maxY) / 2);
    return mapping;
}

bool PixelBoxFollowsModel(const FitMapping &mapping, std::int32_t N)
{
    // Every point lies within N unit steps of the first, at the origin, give or take their
    // sums' roundings.
    const double reach = double(N) * (1 + 0x1p-20) + 2;
    constexpr double Limit = 2147483647.0 - 2; // a rounding to spare
    // The offsets are tested on their own because std::max can drop a NaN.
    return std::isfinite(mapping.scale) && std::isfinite(mapping.offsetX)
           && std::isfinite(mapping.offsetY)
           && std::abs(mapping.scale) * reach
                      + std::max(std::abs(mapping.offsetX), std::abs(mapping.offsetY))
                  < Limit;
}

BoundingBox<std::int32_t> PixelBoxOf(const BoundingBox<double> &model, const FitMapping &mapping)
{
    BoundingBox<std::int32_t> pixels;
    if (model.empty)
        return pixels;
    // Opposite corners suffice although y flips, minY giving the larger Y under a positive scale.
    for (const CurvePoint corner :
         {CurvePoint{model.minX, model.minY}, CurvePoint{model.maxX, model.maxY}}) {
        std::int32_t x, y;
        mapping(corner, x, y);
        pixels.add(x, y);
    }
    return pixels;
}

FitMapping MappingOf(const CurveView &view, std::int32_t width, std::int32_t height)
{
    // FitMappingOf's arithmetic, with the view's point for the extent's centre.
    return {view.scale, (width - 1) / 2.0 - view.scale * view.x,
            (height - 1) / 2.0 + view.scale * view.y};
}

CurveView FittedView(const BoundingBox<double> &box, std::int32_t width, std::int32_t height)
{
    if (box.empty)
        return ViewOf(FitMapping{}, width, height);
    // The centre is written exactly as in FitMappingOf; another order of operations could change
    // its last bits.
    return {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2,
            FitMappingOf(box, width, height).scale};
}

CurveView ViewOf(const FitMapping &mapping, std::int32_t width, std::int32_t height)
{
    // Solves MappingOf for the centre, so the scale must not be zero.
    return {((width - 1) / 2.0 - mapping.offsetX) / mapping.scale,
            (mapping.offsetY - (height - 1) / 2.0) / mapping.scale, mapping.scale};
}

CurveView ZoomedAbout(const CurveView &view, double factor, double px, double py,
                      std::int32_t width, std::int32_t height)
{
    // The curve point under (px, py) now, and the centre it has once the scale is factor times.
    const FitMapping mapping = MappingOf(view, width, height);
    const double x = (px - mapping.offsetX) / mapping.scale;
    const double y = (mapping.offsetY - py) / mapping.scale;
    const double scale = view.scale * factor;
    // With width 201, scale 1, centre 0, factor 2 and px 150, x is 50 and the new centre 50 - 50 /
    // 2 = 25.
    return {x - (px - (width - 1) / 2.0) / scale, y + (py - (height - 1) / 2.0) / scale, scale};
}

CurveView MovedBy(const CurveView &view, double dx, double dy)
{
    return {view.x - dx / view.scale, view.y + dy / view.scale, view.scale};
}

} // namespace curlicue
