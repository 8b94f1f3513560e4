// A drawing surface over a 32-bit pixel buffer that someone else owns (a QImage's pixels, for
// one). Lines are one pixel wide and aliased; the last pixel of a line is left for the next
// segment to paint, as the line primitives of the common desktop toolkits do.
#pragma once

#include "drawcommand.h"

#include <cstddef>
#include <cstdint>

namespace curlicue {

inline constexpr std::uint32_t White = 0xFFFFFFFFu; // 0xAARRGGBB
inline constexpr std::uint32_t Red = 0xFFFF0000u;

class RasterSurface final : public DrawSurface {
public:
    // stride: the distance between rows, in pixels.
    RasterSurface(std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                  std::ptrdiff_t stride)
        : pixels_(pixels), width_(width), height_(height), stride_(stride)
    {
    }

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void Prepare() override;

    void DrawLine(const PixelLine &line) override
    {
        // A line at most one pixel long each way (every step of a curve of line length 1)
        // paints just its first pixel, if that is on the surface, and a point paints nothing.
        // dx and dy are the differences plus one, 0 ... 2 for the short lines.
        const std::uint64_t dx = std::uint64_t(std::int64_t(line.X2) - line.X1 + 1);
        const std::uint64_t dy = std::uint64_t(std::int64_t(line.Y2) - line.Y1 + 1);
        if (dx <= 2 && dy <= 2) {
            if ((dx != 1 || dy != 1) && inside(line.X1, line.Y1))
                pixels_[line.Y1 * stride_ + line.X1] = pen_;
            return;
        }
        // Other lines with both ends inside skip the clipping arithmetic.
        if (inside(line.X1, line.Y1) && inside(line.X2, line.Y2))
            drawInside(line);
        else
            drawClipped(line);
    }

private:
    bool inside(std::int32_t x, std::int32_t y) const
    {
        return std::uint32_t(x) < std::uint32_t(width_)
               && std::uint32_t(y) < std::uint32_t(height_);
    }

    void drawInside(const PixelLine &line);
    void drawClipped(const PixelLine &line);

    std::uint32_t *pixels_;
    std::int32_t width_;
    std::int32_t height_;
    std::ptrdiff_t stride_;
    std::uint32_t pen_ = Red;
};

} // namespace curlicue
