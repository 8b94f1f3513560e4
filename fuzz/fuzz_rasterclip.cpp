// Any line on any small surface must paint exactly the pixels the per-pixel reference gives,
// on the 32-bit and on the one-bit raster, and nothing outside the surface.
#include "engine/rastersurface.h"
#include "tests/lineoracle.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace curlicue;

namespace {

// Coordinates near the surface most of the time; else anywhere in the 32-bit range, or in a deep
// view's, +-2^50.
std::int64_t coordinate(const std::uint8_t *&data, std::size_t &size)
{
    std::uint64_t raw = 0;
    const std::size_t take = size < 8 ? size : 8;
    std::memcpy(&raw, data, take);
    data += take;
    size -= take;
    constexpr std::int64_t Reach = std::int64_t(1) << 50;
    switch (raw & 3) {
    case 0:
        return std::int32_t(std::uint32_t(raw >> 2));
    case 1:
        return std::int64_t((raw >> 2) % std::uint64_t(2 * Reach + 1)) - Reach;
    default:
        return std::int64_t((raw >> 2) % 160) - 50;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::int32_t width = 1 + data[0] % 64, height = 1 + data[1] % 64;
    data += 2;
    size -= 2;
    const PixelLine line{coordinate(data, size), coordinate(data, size), coordinate(data, size),
                         coordinate(data, size)};
    const std::ptrdiff_t stride = width + 1; // one guard pixel per row
    std::vector<std::uint32_t> pixels(std::size_t(stride) * height, 0x12345678u);
    RasterSurface surface(pixels.data(), width, height, stride);
    surface.Prepare();
    surface.DrawLine(line);
    BitRaster bits(width, height);
    bits.Prepare();
    bits.DrawLine(line);
    const std::vector<bool> expected = expectedPixels(line, width, height);
    for (std::int32_t y = 0; y < height; ++y) {
        if (pixels[std::size_t(y) * stride + width] != 0x12345678u)
            std::abort();
        for (std::int32_t x = 0; x < width; ++x) {
            const bool on = expected[std::size_t(y) * width + x];
            if ((pixels[std::size_t(y) * stride + x] == Red) != on)
                std::abort();
            if (bool(bits.Row(y)[x / 8] & (0x80 >> (x % 8))) != on)
                std::abort();
        }
        for (std::int32_t x = width; x % 8 != 0; ++x)
            if (bits.Row(y)[x / 8] & (0x80 >> (x % 8)))
                std::abort(); // the row's padding bits stay clear
    }
    return 0;
}
