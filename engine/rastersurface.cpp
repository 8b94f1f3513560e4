/*
 * Clears the two pixel pictures before drawing and allocates the one-bit one.
 */
#include "engine/rastersurface.h"

#include <algorithm>
#include <cstring>

namespace curlicue {

void RasterSurface::Prepare()
{
    // Row by row, since a stride above the width leaves pixels between rows that stay untouched.
    for (std::int32_t row = 0; row < height_; ++row)
        std::fill_n(pixels_ + row * stride_, width_, White);
    pen_ = Red;
}

// Width 10 takes 2 bytes a row, a stride of 16.
BitRaster::BitRaster(std::int32_t width, std::int32_t height)
    : width_(width), height_(height), stride_(std::ptrdiff_t(RowBytes(width)) * 8),
      // Left uninitialised: Prepare clears it, touching each page once.
      bits_(new unsigned char[ByteSize(width, height)])
{
}

void BitRaster::Prepare()
{
    std::memset(bits_.get(), 0, ByteSize(width_, height_));
}

} // namespace curlicue
