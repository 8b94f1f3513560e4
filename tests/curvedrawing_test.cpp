// The one drawing of a curve: the same picture and measures whichever generator draws it,
// whatever it is drawn onto; failures told as both programs tell them.
#include "core/curvedrawing.h"
#include "core/failure.h"
#include "core/style/style.h"
#include "engine/basics/outofmemory.h"
#include "engine/generator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

using curlicue::Cores;

// Joins the rows from top to bottom, RowBytes() of each, so that two rasters of the same size
// compare as plain vectors.
std::vector<unsigned char> bits(const curlicue::BitRaster &raster)
{
    std::vector<unsigned char> all;
    for (std::int32_t y = 0; y < raster.Height(); ++y) {
        const unsigned char *row = raster.Row(y);
        all.insert(all.end(), row, row + curlicue::BitRaster::RowBytes(raster.Width()));
    }
    return all;
}

// Compares floating-point measures with no tolerance: both ways of drawing must round alike, not
// just come close. The assertion ends this helper before a missing measure is dereferenced, but
// the calling test goes on.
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
        // 5000 points stay below the pipeline's start at 262144 and 300000 exceed it, so both ways
        // through Cores::Two are taken. At a scale of 3e9 a single unit of the curve already spans
        // more pixels than the largest 32-bit value, 2147483647.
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
        // Drawn without measuring, to show that measuring changes no pixel and that no measures
        // come back unasked.
        const CurveDrawn plain =
            drawCurve({c.S, c.N, c.mapping, false, Cores::Two}, unmeasured, nullptr);
        // Measures with nothing to draw onto; the figures must equal those taken while drawing.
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

// A curve whose computation fails after the given segments, as an overflow would.
struct FailingSource {
    curlicue::CurlicueGenerator generator;
    std::int64_t segmentsBeforeFault;
    bool Next(curlicue::CurvePoint &start, curlicue::CurvePoint &end)
    {
        // The count is compared before it is lowered: 70001 lets 70001 segments through and throws
        // on the next call. A start of -1 moves away from 0, so that curve runs to its end.
        if (segmentsBeforeFault-- == 0)
            throw curlicue::ArithmeticError(curlicue::OverflowMessage);
        return generator.Next(start, end);
    }
};

std::vector<unsigned char> rowsOf(const style::StyledRaster &raster)
{
    // The scale is optional; a raster that has none gets a null pointer for its rows.
    const std::optional<style::DensityScaleMap> scale = raster.ownScale();
    std::vector<unsigned char> row(std::size_t(raster.width() * raster.layout().bytesPerPixel()));
    std::vector<unsigned char> all;
    for (std::int32_t y = raster.top(); y < raster.bottom(); ++y) {
        raster.row(y, row.data(), scale ? &*scale : nullptr);
        all.insert(all.end(), row.begin(), row.end());
    }
    return all;
}

// The picture as every other checkpoint sees it, those that look: the strips' threads have
// caught up there.
struct Looking final : Progress {
    // Must point to the raster being drawn before the first checkpoint. It refers to a local of
    // the draw lambda below, so it is not to be used once that returns.
    const style::StyledRaster *raster = nullptr;
    std::vector<std::vector<unsigned char>> seen;
    bool looks = false;
    // Flips at each call, true on the first, and leaves the answer in looks for checkpoint() to
    // act on.
    bool looksAtWork() override { return looks = !looks; }
    void checkpoint() override
    {
        if (looks)
            seen.push_back(rowsOf(*raster));
    }
};

// Strips drawn on threads at once give the pixels of one raster drawn on one thread: whole
// curves, a curve that fails midway (the segments before it drawn), and at every checkpoint.
TEST(DrawCurve, StylesStripsOnThreadsGiveTheOneThreadsPixels)
{
    const ScaleMapping mapping{3.0, 180, 140};
    const std::vector<std::vector<std::pair<const char *, const char *>>> styles = {
        {{"--colormap", "magma"}}, {{"--color", "navy"}, {"--width", "3"}}, {{"--density", "eq"}}};
    for (const auto &options : styles) {
        style::Style style;
        for (const auto &[option, value] : options)
            style::SetStyleOption(style, option, value);
        for (const std::int64_t fault : {std::int64_t(-1), std::int64_t(70001)}) {
            const auto draw = [&](int strips, int threads, Looking &looking) {
                style::StyledRaster raster(style, 360, 280, 0, 280, 200000, strips);
                looking.raster = &raster;
                // A check every 32768 segments: the curve that fails after 70001 still passes
                // those at 32768 and 65536, so pictures are compared before the fault too.
                looking.phase(Phase::Drawing, 200000, 1 << 15);
                FailingSource source{curlicue::CurlicueGenerator(2.718281828459045, 200000), fault};
                try {
                    drawStyled(source, mapping, raster, {}, &looking, threads);
                } catch (const curlicue::ArithmeticError &) {
                    // An arithmetic error is expected from the failing source alone; with fault at
                    // -1 it fails the test. After the catch the rows are read as usual, which
                    // compares what was drawn before the fault.
                    EXPECT_GE(fault, 0);
                }
                return rowsOf(raster);
            };
            Looking alone, together;
            const std::vector<unsigned char> one = draw(1, 1, alone);
            // The reference is one strip on one thread. Both the final rows and the pictures seen
            // on the way must match it byte for byte.
            EXPECT_EQ(draw(style::StripsFor(280, 4), 4, together), one) << options[0].first;
            EXPECT_EQ(together.seen, alone.seen) << options[0].first;
            // Two empty lists would also be equal, so at least one picture must have been seen.
            EXPECT_FALSE(alone.seen.empty());
        }
    }
}

TEST(DrawCurve, StopsAtACheckpointThatCancels)
{
    struct Cancelling final : Progress {
        int checks = 0;
        void checkpoint() override
        {
            // Throws at the second check, after 2 x 1000 of the 100000 segments. The counts
            // checked below show that no further check or step follows the exception.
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
    // The parameter is taken by value with its own type, so make_exception_ptr() keeps the derived
    // class, such as bad_array_new_length, rather than a base.
    const auto message = [](auto error) { return failureMessage(std::make_exception_ptr(error)); };
    EXPECT_EQ(message(curlicue::ArithmeticError(curlicue::OverflowMessage)),
              "Floating point overflow");
    EXPECT_EQ(message(curlicue::OutOfMemory("the picture, %d MB", 12)),
              "out of memory (the picture, 12 MB)");
    EXPECT_EQ(message(std::bad_alloc()), "out of memory");
    EXPECT_EQ(message(std::bad_array_new_length()), "out of memory");
    EXPECT_EQ(message(std::runtime_error("disk full")), "disk full");
    // Cancelling is no failure to tell of: failureMessage() lets it pass on as an exception
    // instead of making a text of it.
    EXPECT_THROW(message(WorkCancelled()), WorkCancelled);
}

} // namespace
