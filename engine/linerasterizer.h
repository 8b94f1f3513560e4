// The pixels of a one-pixel-wide aliased line, clipped exactly to a surface, for any kind of
// pixel store: the store is reached through paint(index), index = y * stride + x.
//
// A line runs along its major axis (the one with the larger extent) one pixel per step, pixels
// i = 0 ... major - 1; the last pixel is left for the next segment to paint, as the line
// primitives of the common desktop toolkits do. Its offset along the minor axis at step i is
//     f(i) = floor((2 * minor * i + major) / (2 * major)),
// the exact minor position rounded half away from the start. Mirrored lines give mirrored
// pixels, and clipping computes the visible steps directly from this formula, so a clipped
// line paints exactly the pixels of the unclipped one that lie on the surface. Coordinates lie
// within +-2^51: the 32-bit ones of actual size, a view's within its reach.
#pragma once

#include "engine/generator.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace curlicue {

namespace raster {

using Wide = __int128; // products of two extents of up to 52 bits

// Rounded up, and clamped far beyond any step count (at most 2^52) so that it fits 64 bits.
inline std::int64_t ceilDiv(Wide numerator, Wide denominator) // denominator > 0
{
    Wide quotient = numerator / denominator;
    if (numerator % denominator != 0 && numerator > 0)
        ++quotient;
    const Wide bound = Wide(1) << 60;
    return std::int64_t(std::clamp(quotient, -bound, bound));
}

struct Axis {
    std::int64_t from;     // coordinate of the first pixel
    std::int64_t extent;   // |to - from|
    int sign;              // +1 or -1
    std::int64_t size;     // the surface's size along this axis
    std::ptrdiff_t stride; // index distance of one step along this axis
};

struct Steps {
    std::int64_t first;
    std::int64_t last;
};

struct Axes {
    Axis major;
    Axis minor;
};

inline Axes axesOf(const PixelLine &line, std::int64_t width, std::int64_t height,
                   std::ptrdiff_t stride)
{
    const std::int64_t dx = std::int64_t(line.X2) - line.X1;
    const std::int64_t dy = std::int64_t(line.Y2) - line.Y1;
    const Axis x{line.X1, dx < 0 ? -dx : dx, dx < 0 ? -1 : 1, width, 1};
    const Axis y{line.Y1, dy < 0 ? -dy : dy, dy < 0 ? -1 : 1, height, stride};
    return x.extent >= y.extent ? Axes{x, y} : Axes{y, x};
}

// The steps i whose major coordinate from + sign * i lies on the surface.
inline Steps majorSteps(const Axis &axis)
{
    if (axis.sign > 0)
        return {-axis.from, axis.size - 1 - axis.from};
    return {axis.from - (axis.size - 1), axis.from};
}

// The steps i whose minor coordinate from + sign * f(i) lies on the surface.
inline Steps minorSteps(const Axis &minor, std::int64_t majorExtent)
{
    // Bounds on f(i) itself.
    const std::int64_t low = minor.sign > 0 ? -minor.from : minor.from - (minor.size - 1);
    const std::int64_t high = minor.sign > 0 ? minor.size - 1 - minor.from : minor.from;
    if (minor.extent == 0)
        return low <= 0 && 0 <= high ? Steps{0, majorExtent - 1} : Steps{1, 0};
    const Wide twiceMinor = Wide(2) * minor.extent;
    // f(i) >= low  <=>  i >= ceil((2 low - 1) major / (2 minor))
    // f(i) <= high <=>  i <= ceil((2 high + 1) major / (2 minor)) - 1
    return {ceilDiv((Wide(2) * low - 1) * majorExtent, twiceMinor),
            ceilDiv((Wide(2) * high + 1) * majorExtent, twiceMinor) - 1};
}

// Paints steps first ... last; offset = f(first), remainder = the remainder of its division.
template <typename Paint>
void plot(const Axis &major, const Axis &minor, std::int64_t first, std::int64_t last,
          std::int64_t offset, std::int64_t remainder, Paint &paint)
{
    const std::int64_t twiceMajor = 2 * major.extent;
    const std::int64_t twiceMinor = 2 * minor.extent;
    const std::ptrdiff_t majorStep = major.sign * major.stride;
    const std::ptrdiff_t minorStep = minor.sign * minor.stride;
    std::ptrdiff_t index = (major.from + major.sign * first) * major.stride
                           + (minor.from + minor.sign * offset) * minor.stride;
    for (std::int64_t i = first; i <= last; ++i) {
        paint(index);
        index += majorStep;
        remainder += twiceMinor;
        if (remainder >= twiceMajor) {
            remainder -= twiceMajor;
            index += minorStep;
        }
    }
}

template <typename Paint>
void drawInside(const PixelLine &line, std::int32_t width, std::int32_t height,
                std::ptrdiff_t stride, Paint &paint)
{
    const Axes axes = axesOf(line, width, height, stride);
    // f(0) = floor(major / (2 major)) = 0, remainder major.
    plot(axes.major, axes.minor, 0, axes.major.extent - 1, 0, axes.major.extent, paint);
}

template <typename Paint>
void drawClipped(const PixelLine &line, std::int32_t width, std::int32_t height,
                 std::ptrdiff_t stride, Paint &paint)
{
    // Both ends beyond the same edge: a curve wandering off the surface is mostly this case.
    if ((line.X1 < 0 && line.X2 < 0) || (line.Y1 < 0 && line.Y2 < 0)
        || (line.X1 >= width && line.X2 >= width) || (line.Y1 >= height && line.Y2 >= height))
        return;
    const Axes axes = axesOf(line, width, height, stride);
    if (axes.major.extent == 0 || width <= 0 || height <= 0)
        return;
    const Steps alongMajor = majorSteps(axes.major);
    const Steps alongMinor = minorSteps(axes.minor, axes.major.extent);
    const std::int64_t first = std::max({std::int64_t(0), alongMajor.first, alongMinor.first});
    const std::int64_t last = std::min({axes.major.extent - 1, alongMajor.last, alongMinor.last});
    if (first > last)
        return;
    const Wide numerator = Wide(2) * axes.minor.extent * first + axes.major.extent;
    const Wide twiceMajor = Wide(2) * axes.major.extent;
    plot(axes.major, axes.minor, first, last, std::int64_t(numerator / twiceMajor),
         std::int64_t(numerator % twiceMajor), paint);
}

inline bool inside(std::int64_t x, std::int64_t y, std::int32_t width, std::int32_t height)
{
    return std::uint64_t(x) < std::uint64_t(width) && std::uint64_t(y) < std::uint64_t(height);
}

} // namespace raster

// Paints the line's pixels on a width x height surface through paint(index).
template <typename Paint>
inline void RasterizeLine(const PixelLine &line, std::int32_t width, std::int32_t height,
                          std::ptrdiff_t stride, Paint &&paint)
{
    // A line at most one pixel long each way (every step of a curve of line length 1) paints
    // just its first pixel, if that is on the surface, and a point paints nothing. dx and dy
    // are the differences plus one, 0 ... 2 for the short lines.
    const std::uint64_t dx = std::uint64_t(std::int64_t(line.X2) - line.X1 + 1);
    const std::uint64_t dy = std::uint64_t(std::int64_t(line.Y2) - line.Y1 + 1);
    if (dx <= 2 && dy <= 2) {
        if ((dx != 1 || dy != 1) && raster::inside(line.X1, line.Y1, width, height))
            paint(line.Y1 * stride + line.X1);
        return;
    }
    // Other lines with both ends inside skip the clipping arithmetic.
    if (raster::inside(line.X1, line.Y1, width, height)
        && raster::inside(line.X2, line.Y2, width, height))
        raster::drawInside(line, width, height, stride, paint);
    else
        raster::drawClipped(line, width, height, stride, paint);
}

} // namespace curlicue
