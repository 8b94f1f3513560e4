// The one drawing of a curve: the same picture and measures whichever generator draws it,
// whatever it is drawn onto; failures told as both programs tell them.
#include "core/curvedrawing.h"
#include "core/failure.h"
#include "engine/basics/outofmemory.h"
#include "engine/generator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using curlicue::Cores;

std::vector<unsigned char> bits(const curlicue::BitRaster &raster)
{
    std::vector<unsigned char> all;
    for (std::int32_t y = 0; y < raster.Height(); ++y) {
        const unsigned char *row = raster.Row(y);
        all.insert(all.end(), row, row + curlicue::BitRaster::RowBytes(raster.Width()));
    }
    return all;
}

void expectSameMeasures(const CurveDrawn &a, const CurveDrawn &b)
{
    ASSERT_TRUE(a.measures && b.measures);
    EXPECT_EQ(a.measures->segments, b.measures->segments);
    EXPECT_EQ(a.measures->length, b.measures->length);
    EXPECT_EQ(a.measures->hullPerimeter, b.measures->hullPerimeter);
    EXPECT_EQ(a.measures->box.minX, b.measures->box.minX);
    EXPECT_EQ(a.measures->box.maxY, b.measures->box.maxY);
    EXPECT_EQ(a.pixels.minX, b.pixels.minX);
    EXPECT_EQ(a.pixels.maxX, b.pixels.maxX);
    EXPECT_EQ(a.pixels.minY, b.pixels.minY);
    EXPECT_EQ(a.pixels.maxY, b.pixels.maxY);
}

TEST(DrawCurve, OneCoreAndTwoDrawAndMeasureAlike)
{
    // Short and long curves (the pipeline starts from 2^18 points), at actual size and in a view
    // whose pixels reach beyond 32 bits, where the pixel box is kept line by line.
    const struct {
        double S;
        std::int32_t N;
        PixelMapping mapping;
    } cases[] = {
        {2.718281828459045, 5000, curlicue::OriginMapping{1, 200, 150}},
        {1.414213562373095, 300000, curlicue::OriginMapping{1, 300, 200}},
        {0.5000001, 300000, curlicue::ScaleMapping{3e9, -1e12, 5e11}},
    };
    for (const auto &c : cases) {
        curlicue::BitRaster one(400, 300), two(400, 300), unmeasured(400, 300);
        for (curlicue::BitRaster *raster : {&one, &two, &unmeasured})
            raster->Prepare();
        const CurveDrawn byOne = drawCurve({c.S, c.N, c.mapping, true, Cores::One}, one, nullptr);
        const CurveDrawn byTwo = drawCurve({c.S, c.N, c.mapping, true, Cores::Two}, two, nullptr);
        const CurveDrawn plain =
            drawCurve({c.S, c.N, c.mapping, false, Cores::Two}, unmeasured, nullptr);
        NoSurface nothing;
        const CurveDrawn measured =
            drawCurve({c.S, c.N, c.mapping, true, Cores::Two}, nothing, nullptr);
        EXPECT_EQ(bits(one), bits(two)) << c.S;
        EXPECT_EQ(bits(one), bits(unmeasured)) << c.S;
        expectSameMeasures(byOne, byTwo);
        expectSameMeasures(byOne, measured);
        EXPECT_FALSE(plain.measures);
        EXPECT_EQ(byOne.measures->segments, c.N);
    }
}

TEST(DrawCurve, StopsAtACheckpointThatCancels)
{
    struct Cancelling final : Progress {
        int checks = 0;
        void checkpoint() override
        {
            if (++checks == 2)
                throw WorkCancelled();
        }
    } progress;
    progress.phase(Phase::Drawing, 0, 1000);
    NoSurface nothing;
    EXPECT_THROW(drawCurve({0.25, 100000, curlicue::OriginMapping{1, 0, 0}, true, Cores::Two},
                           nothing, &progress),
                 WorkCancelled);
    EXPECT_EQ(progress.checks, 2);
    EXPECT_EQ(progress.done(), 2000);
}

TEST(FailureMessage, TellsWhatFailedAsBothProgramsTellIt)
{
    const auto message = [](auto error) { return failureMessage(std::make_exception_ptr(error)); };
    EXPECT_EQ(message(curlicue::ArithmeticError(curlicue::OverflowMessage)),
              "Floating point overflow");
    EXPECT_EQ(message(curlicue::OutOfMemory("the picture, %d MB", 12)),
              "out of memory (the picture, 12 MB)");
    EXPECT_EQ(message(std::bad_alloc()), "out of memory");
    EXPECT_EQ(message(std::bad_array_new_length()), "out of memory");
    EXPECT_EQ(message(std::runtime_error("disk full")), "disk full");
    EXPECT_THROW(message(WorkCancelled()), WorkCancelled);
}

} // namespace
