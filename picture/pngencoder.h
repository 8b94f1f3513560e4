// PNG encoding of a 32-bit pixel buffer, plain C++ over zlib. A picture of at most two colours,
// which is every picture a curve drawing makes, becomes a one-bit palette image: the same
// pixels in a fraction of the bytes, and quick to compress. Others are stored as 8-bit RGB.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace picture {

// pixels: 0xAARRGGBB values, alpha ignored; stride: the distance between rows, in pixels.
std::string EncodePng(const std::uint32_t *pixels, std::int32_t width, std::int32_t height,
                      std::ptrdiff_t stride);

} // namespace picture
