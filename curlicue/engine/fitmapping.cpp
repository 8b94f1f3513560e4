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
    const double margin = std::min({FitMargin, (width - 1) / 4.0, (height - 1) / 4.0});
    const double extentX = box.maxX - box.minX, extentY = box.maxY - box.minY;
    const double scaleX = extentX > 0 ? (width - 1 - 2 * margin) / extentX : HUGE_VAL;
    const double scaleY = extentY > 0 ? (height - 1 - 2 * margin) / extentY : HUGE_VAL;
    mapping.scale = std::min(scaleX, scaleY);
    mapping.offsetX = (width - 1) / 2.0 - mapping.scale * ((box.minX + box.maxX) / 2);
    mapping.offsetY = (height - 1) / 2.0 + mapping.scale * ((box.minY + box.maxY) / 2);
    return mapping;
}

FitMapping ZoomedAbout(const FitMapping &mapping, double factor, double x, double y)
{
    // A point drawn at X is drawn at x + factor * (X - x) afterwards.
    return {mapping.scale * factor, x - factor * (x - mapping.offsetX),
            y - factor * (y - mapping.offsetY)};
}

FitMapping MovedBy(const FitMapping &mapping, std::int32_t dx, std::int32_t dy)
{
    return {mapping.scale, mapping.offsetX + dx, mapping.offsetY + dy};
}

} // namespace curlicue
