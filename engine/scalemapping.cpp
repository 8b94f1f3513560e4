#include "engine/scalemapping.h"

#include <algorithm>
#include <cmath>

namespace curlicue {

namespace {
constexpr double FitMargin = 10; // pixels
} // namespace

ScaleMapping FitMappingOf(const BoundingBox<double> &box, std::int32_t width, std::int32_t height)
{
    ScaleMapping mapping;
    if (box.empty)
        return mapping;
    const double margin = std::min({FitMargin, (width - 1) / 4.0, (height - 1) / 4.0});
    const double extentX = box.maxX - box.minX, extentY = box.maxY - box.minY;
    const double scaleX = extentX > 0 ? (width - 1 - 2 * margin) / extentX : HUGE_VAL;
    const double scaleY = extentY > 0 ? (height - 1 - 2 * margin) / extentY : HUGE_VAL;
    mapping.scale = std::min(scaleX, scaleY);
    mapping.offsetX = (width - 1) / 2.0 - mapping.scale * ((box.minX + box.maxX) / 2);
    mapping.offsetY = (height - 1) / 2.0 + mapping.scale * ((box.minY + box.maxY) / 2);
    mapping.whole = true;
    return mapping;
}

namespace {
// The largest pixel coordinate the curve of N points can reach under the mapping (infinite or
// NaN where the mapping is not finite).
double pixelReach(const ScaleMapping &mapping, std::int32_t N)
{
    return std::abs(mapping.scale) * CurveReach(N)
           + std::max(std::abs(mapping.offsetX), std::abs(mapping.offsetY));
}
} // namespace

bool PixelBoxFollowsModel(const ScaleMapping &mapping, std::int32_t N)
{
    // A whole mapping is monotone without end; a wrapping one up to the 32 bits.
    constexpr double Limit = 2147483647.0 - 2; // a rounding to spare
    const double reach = pixelReach(mapping, N);
    return reach < (mapping.whole ? ViewPixelReach : Limit);
}

bool ViewIsExact(const CurveView &view, std::int32_t width, std::int32_t height, std::int32_t N)
{
    return std::isfinite(view.x) && std::isfinite(view.y) && std::isfinite(view.scale)
           && view.scale >= ShallowestScale
           && pixelReach(MappingOf(view, width, height), N) <= ViewPixelReach;
}

std::optional<CurveView> NearestExactView(const CurveView &view, std::int32_t width,
                                          std::int32_t height, std::int32_t N)
{
    if (ViewIsExact(view, width, height, N))
        return view;
    if (!std::isfinite(view.x) || !std::isfinite(view.y) || !(view.scale > 0))
        return std::nullopt;
    // scale (reach + max(|x|, |y|)) + the centre pixel's coordinates bounds every pixel
    // coordinate; a little under the scale that makes it ViewPixelReach, for the roundings.
    const double centre = std::max(width - 1, height - 1) / 2.0;
    const double deepest = (ViewPixelReach - centre)
                           / (CurveReach(N) + std::max(std::abs(view.x), std::abs(view.y)))
                           * (1 - 0x1p-30);
    CurveView nearest = view;
    nearest.scale = std::clamp(view.scale, ShallowestScale, std::max(deepest, ShallowestScale));
    if (!ViewIsExact(nearest, width, height, N))
        return std::nullopt;
    return nearest;
}

bool AtDeepestScale(const CurveView &view, std::int32_t width, std::int32_t height, std::int32_t N)
{
    return !ViewIsExact({view.x, view.y, view.scale * 1.001}, width, height, N);
}

BoundingBox<std::int64_t> PixelBoxOf(const BoundingBox<double> &model, const ScaleMapping &mapping)
{
    BoundingBox<std::int64_t> pixels;
    if (model.empty)
        return pixels;
    for (const CurvePoint corner :
         {CurvePoint{model.minX, model.minY}, CurvePoint{model.maxX, model.maxY}}) {
        std::int64_t x, y;
        mapping(corner, x, y);
        pixels.add(x, y);
    }
    return pixels;
}

ScaleMapping MappingOf(const CurveView &view, std::int32_t width, std::int32_t height)
{
    // FitMappingOf's arithmetic, with the view's point for the extent's centre.
    return {view.scale, (width - 1) / 2.0 - view.scale * view.x,
            (height - 1) / 2.0 + view.scale * view.y, true};
}

CurveView FittedView(const BoundingBox<double> &box, std::int32_t width, std::int32_t height)
{
    if (box.empty)
        return ViewOf(ScaleMapping{}, width, height);
    return {(box.minX + box.maxX) / 2, (box.minY + box.maxY) / 2,
            FitMappingOf(box, width, height).scale};
}

CurveView ViewOf(const ScaleMapping &mapping, std::int32_t width, std::int32_t height)
{
    return {((width - 1) / 2.0 - mapping.offsetX) / mapping.scale,
            (mapping.offsetY - (height - 1) / 2.0) / mapping.scale, mapping.scale};
}

CurveView ZoomedAbout(const CurveView &view, double factor, double px, double py,
                      std::int32_t width, std::int32_t height)
{
    // The curve point under (px, py) now, and the centre it has once the scale is factor times.
    const ScaleMapping mapping = MappingOf(view, width, height);
    const double x = (px - mapping.offsetX) / mapping.scale;
    const double y = (mapping.offsetY - py) / mapping.scale;
    const double scale = view.scale * factor;
    return {x - (px - (width - 1) / 2.0) / scale, y + (py - (height - 1) / 2.0) / scale, scale};
}

CurveView MovedBy(const CurveView &view, double dx, double dy)
{
    return {view.x - dx / view.scale, view.y + dy / view.scale, view.scale};
}

} // namespace curlicue
