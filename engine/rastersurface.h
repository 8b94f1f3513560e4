// Drawing surfaces over pixel memory: a 32-bit picture that someone else owns (a QImage's
// pixels, for one), and a one-bit picture for large renders, where a set bit is the pen.
// Both paint exactly the pixels of RasterizeLine.
#pragma once

#include "engine/drawcommand.h"
#include "engine/linerasterizer.h"

#include <cstddef>
#include <cstdint>
#include <memory>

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
        RasterizeLine(line, width_, height_, stride_,
                      [this](std::ptrdiff_t index) { pixels_[index] = pen_; });
    }

private:
    std::uint32_t *pixels_;
    std::int32_t width_;
    std::int32_t height_;
    std::ptrdiff_t stride_;
    std::uint32_t pen_ = Red;
};

// One bit a pixel, most significant bit first, each row starting on a byte: 0 is the white
// background, 1 the red pen. The picture owns its memory.
class BitRaster final : public DrawSurface {
public:
    // The bytes a width x height picture takes.
    static std::size_t ByteSize(std::int32_t width, std::int32_t height)
    {
        return RowBytes(width) * std::size_t(height);
    }
    static std::size_t RowBytes(std::int32_t width) { return (std::size_t(width) + 7) / 8; }

    // Throws std::bad_alloc when the memory cannot be had.
    BitRaster(std::int32_t width, std::int32_t height);

    std::int32_t Width() const override { return width_; }
    std::int32_t Height() const override { return height_; }
    void Prepare() override; // all white
    void DrawLine(const PixelLine &line) override
    {
        RasterizeLine(line, width_, height_, stride_, [this](std::ptrdiff_t index) {
            bits_[index >> 3] |= static_cast<unsigned char>(0x80u >> (index & 7));
        });
    }

    const unsigned char *Row(std::int32_t y) const { return bits_.get() + y * (stride_ / 8); }

private:
    std::int32_t width_;
    std::int32_t height_;
    std::ptrdiff_t stride_; // in pixels, a multiple of 8
    std::unique_ptr<unsigned char[]> bits_;
};

} // namespace curlicue
