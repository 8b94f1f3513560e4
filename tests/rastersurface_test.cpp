#include "engine/rastersurface.h"

#include "tests/lineoracle.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

using namespace curlicue;

namespace {

constexpr std::uint32_t Padding = 0x12345678u;

// A W x H surface in a buffer with two spare pixels per row.
struct Canvas {
    std::int32_t width, height;
    std::ptrdiff_t stride;
    std::vector<std::uint32_t> pixels;
    RasterSurface surface;

    Canvas(std::int32_t w, std::int32_t h)
        : width(w), height(h), stride(w + 2), pixels(std::size_t(stride) * h, Padding),
          surface(pixels.data(), w, h, stride)
    {
        surface.Prepare();
    }
    std::uint32_t at(std::int64_t x, std::int64_t y) const { return pixels[y * stride + x]; }
    int redCount() const
    {
        int count = 0;
        for (std::uint32_t p : pixels)
            count += p == Red;
        return count;
    }
};

// Both rasters paint exactly the reference pixels, and nothing beyond the surface.
void expectLine(const PixelLine &line, std::int32_t w = 40, std::int32_t h = 30)
{
    Canvas canvas(w, h);
    canvas.surface.DrawLine(line);
    BitRaster bits(w, h);
    bits.Prepare();
    bits.DrawLine(line);
    const std::vector<bool> expected = expectedPixels(line, w, h);
    for (std::int32_t y = 0; y < h; ++y)
        for (std::int32_t x = 0; x < w; ++x) {
            const bool on = expected[std::size_t(y) * w + x];
            ASSERT_EQ(canvas.at(x, y), on ? Red : White)
                << "line " << line.X1 << "," << line.Y1 << " -> " << line.X2 << "," << line.Y2
                << " pixel " << x << "," << y;
            ASSERT_EQ(bool(bits.Row(y)[x / 8] & (0x80 >> (x % 8))), on)
                << "one-bit raster, pixel " << x << "," << y;
        }
    for (std::int32_t y = 0; y < h; ++y) {
        ASSERT_EQ(canvas.at(w, y), Padding);
        for (std::int32_t x = w; x % 8 != 0; ++x)
            ASSERT_FALSE(bits.Row(y)[x / 8] & (0x80 >> (x % 8)));
    }
}

TEST(RasterSurface, PrepareWhitensTheSurfaceButNotTheRowPadding)
{
    Canvas canvas(5, 3);
    for (std::int32_t y = 0; y < 3; ++y) {
        for (std::int32_t x = 0; x < 5; ++x)
            EXPECT_EQ(canvas.at(x, y), White);
        EXPECT_EQ(canvas.at(5, y), Padding);
    }
}

TEST(RasterSurface, DrawsOnePixelWideLinesWithoutTheirLastPixel)
{
    Canvas canvas(10, 10);
    canvas.surface.DrawLine({2, 3, 5, 3});
    EXPECT_EQ(canvas.at(2, 3), Red);
    EXPECT_EQ(canvas.at(4, 3), Red);
    EXPECT_EQ(canvas.at(5, 3), White);
    EXPECT_EQ(canvas.redCount(), 3);
    canvas.surface.DrawLine({7, 7, 7, 7}); // a point: nothing
    EXPECT_EQ(canvas.redCount(), 3);
    canvas.surface.DrawLine({0, 0, -1, 9}); // steep; its lower half lies left of the surface
    EXPECT_EQ(canvas.redCount(), 8);
    EXPECT_EQ(canvas.at(0, 4), Red);
    EXPECT_EQ(canvas.at(0, 5), White);
}

TEST(RasterSurface, ClippedLinesPaintExactlyTheVisiblePixelsOfTheWholeLine)
{
    const PixelLine fixed[] = {
        {-10, 5, 50, 5},  {5, -10, 5, 50},  {-20, -20, 60, 60}, {60, -5, -20, 35},
        {39, 29, 0, 0},   {-1, -1, 40, 30}, {45, 10, 50, 12},   {0, 35, 39, 31},
        {20, 15, 21, 15}, {19, 14, 20, 13}, {3, 4, 3, 4},
    };
    for (const PixelLine &line : fixed)
        expectLine(line);
    std::mt19937 random(20261214);
    std::uniform_int_distribution<std::int32_t> near(-60, 100);
    for (int n = 0; n < 3000; ++n)
        expectLine({near(random), near(random), near(random), near(random)});
}

TEST(RasterSurface, LinesAcrossThe32BitRangeAreClippedExactly)
{
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const PixelLine lines[] = {
        {-2000000000, 5, 2000000000, 5},
        {min, min, max, max},
        {max, min, min, max},
        {min, 3, max, 20},
        {17, min, 18, max},
        {min, max, 10, 10},
        {max, 12, 0, 13},
        {-1000000007, -999999991, 1000000009, 1000000021},
    };
    for (const PixelLine &line : lines)
        expectLine(line, 90, 60);
}

// A deep view's lines reach to 2^50 and beyond the 32 bits: clipped as exactly.
TEST(RasterSurface, LinesOfADeepViewAreClippedExactly)
{
    constexpr std::int64_t far = std::int64_t(1) << 50;
    const PixelLine lines[] = {
        {50, 50, 3000000050, 50},
        {-far, 7, far, 8},
        {-far, -far + 3, far, far - 1},
        {far, -far, -far + 12345, far - 999},
        {3, far, 4, -far},
        {-1099511627775, 30, 1099511627821, 31},
        {-4999999999950, 50, 5000000000050, 50},
        {15000000000050, 50, 13020254398493, 9802071584828},
    };
    for (const PixelLine &line : lines)
        expectLine(line, 90, 60);
}

TEST(RasterSurface, DegenerateSizesDrawNothing)
{
    std::uint32_t pixel = Padding;
    RasterSurface empty(&pixel, 0, 0, 1);
    empty.Prepare();
    empty.DrawLine({-5, 0, 5, 0});
    empty.DrawLine({0, 0, 0, 0});
    EXPECT_EQ(pixel, Padding);
}

} // namespace
