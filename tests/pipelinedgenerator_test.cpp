#include "engine/pipelinedgenerator.h"
#include "engine/stats/curvestatistics.h"
#include "engine/threadcount.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace curlicue;

namespace {

struct Run {
    std::vector<CurvePoint> ends; // every segment's end; each starts where the last ended
    std::optional<std::string> error;
    bool startsJoin = true; // every start equals the previous end, to the bit
};

template <typename Source>
Run runOf(Source &source)
{
    Run run;
    CurvePoint start, end, previous{0.0, 0.0};
    try {
        while (source.Next(start, end)) {
            run.startsJoin =
                run.startsJoin
                && std::bit_cast<std::uint64_t>(start.x) == std::bit_cast<std::uint64_t>(previous.x)
                && std::bit_cast<std::uint64_t>(start.y)
                       == std::bit_cast<std::uint64_t>(previous.y);
            run.ends.push_back(end);
            previous = end;
        }
    } catch (const ArithmeticError &error) {
        run.error = error.what();
    }
    return run;
}

// One thread, the caller's; two, the worker's too; helpers beyond: the same curve for each.
constexpr int ThreadCounts[] = {1, 2, 3, 4, 7};

void expectSameRuns(double S, std::int32_t N, int threads)
{
    CurlicueGenerator single(S, N);
    PipelinedGenerator pipelined(S, N, nullptr, threads);
    const Run expected = runOf(single);
    const Run actual = runOf(pipelined);
    ASSERT_EQ(actual.ends.size(), expected.ends.size())
        << "S " << S << " N " << N << ", " << threads << " threads";
    for (std::size_t i = 0; i < expected.ends.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual.ends[i].x),
                  std::bit_cast<std::uint64_t>(expected.ends[i].x))
            << "S " << S << " segment " << i << ", " << threads << " threads";
        ASSERT_EQ(std::bit_cast<std::uint64_t>(actual.ends[i].y),
                  std::bit_cast<std::uint64_t>(expected.ends[i].y))
            << "S " << S << " segment " << i;
    }
    EXPECT_EQ(actual.error, expected.error) << "S " << S << " N " << N << ", " << threads;
    EXPECT_TRUE(actual.startsJoin);
}

} // namespace

TEST(PipelinedGenerator, GivesTheGeneratorsSegmentsToTheBit)
{
    const int chunk = PipelinedGenerator::ChunkSteps;
    const std::int32_t counts[] = {-5,        0,
                                   1,         2,
                                   3,         255,
                                   256,       257,
                                   chunk - 1, chunk,
                                   chunk + 1, PipelinedGenerator::RingChunks * chunk + 17,
                                   200000,    PipelinedGenerator::HelpersFrom + 17};
    for (const int threads : ThreadCounts)
        for (double S : {1.41421356237309, 3.14159265358979, 0.5, 2.5e-13, -7.0, 4.66920160910299})
            for (std::int32_t N : counts)
                expectSameRuns(S, N, threads);
}

// Errors strike after exactly the segments the generator hands over, also after the last
// segment and across chunk boundaries.
TEST(PipelinedGenerator, RaisesArithmeticErrorsAtTheSameCall)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const int threads : ThreadCounts)
        for (double S : {1e308, -1e308, inf, -inf, nan})
            for (std::int32_t N : {1, 2, 3, 10, PipelinedGenerator::ChunkSteps + 1})
                expectSameRuns(S, N, threads);
}

TEST(PipelinedGenerator, StopsCleanlyWhenLeftEarly)
{
    for (int round = 0; round < 50; ++round) {
        PipelinedGenerator generator(0.577215664901533, 10'000'000, nullptr, // with helpers
                                     ThreadCounts[round % std::size(ThreadCounts)]);
        CurvePoint start, end;
        for (int i = 0; i < round * 100; ++i)
            ASSERT_TRUE(generator.Next(start, end));
    } // the destructor stops the worker mid-curve
}

// Measuring on the way gives CurveStatistics::add's figures to the bit.
TEST(PipelinedGenerator, MeasuresTheCurveAsCurveStatistics)
{
    const auto bits = [](double v) { return std::bit_cast<std::uint64_t>(v); };
    for (double S :
         {2.718281828459045, 1.41421356237309, 2.5e-13, -2.5e-13, 1e-4, 0.5, 0.5000001, 3.0})
        for (std::int32_t N : {0, 1, 2, 1000, 100000, PipelinedGenerator::HelpersFrom + 1})
            for (const int threads : ThreadCounts) {
                if (N > 100000 && S != 2.718281828459045 && S != 0.5000001 && S != 2.5e-13)
                    continue; // a long curve for three of them, one whose hull keeps busy
                CurveStatistics single;
                CurlicueGenerator generator(S, N);
                CurvePoint start, end;
                while (generator.Next(start, end))
                    single.add(start, end);
                CurveStatistics pipelinedStatistics;
                {
                    PipelinedGenerator pipelined(S, N, &pipelinedStatistics, threads);
                    while (pipelined.Next(start, end)) {
                    }
                }
                const CurveMeasures expected = single.result();
                const CurveMeasures actual = pipelinedStatistics.result();
                EXPECT_EQ(actual.segments, expected.segments);
                EXPECT_EQ(bits(actual.length), bits(expected.length))
                    << "S " << S << " N " << N << ", " << threads << " threads";
                EXPECT_EQ(bits(actual.hullPerimeter), bits(expected.hullPerimeter))
                    << "S " << S << " N " << N;
                EXPECT_EQ(bits(actual.box.minX), bits(expected.box.minX));
                EXPECT_EQ(bits(actual.box.maxX), bits(expected.box.maxX));
                EXPECT_EQ(bits(actual.box.minY), bits(expected.box.minY));
                EXPECT_EQ(bits(actual.box.maxY), bits(expected.box.maxY));
                EXPECT_EQ(actual.temperature.has_value(), expected.temperature.has_value());
                if (actual.temperature && expected.temperature) {
                    EXPECT_EQ(bits(*actual.temperature), bits(*expected.temperature));
                }
            }
}

// Curves of rational S keep the hull busy, so that chunks are also measured apart and joined
// at the end, in a way that depends on the threads' timing; many of their points lie a
// rounding error off the hull's edges. Their hull is the same every time all the same.
TEST(PipelinedGenerator, MeasuresCurvesOfRationalSTheSameEveryTime)
{
    for (double S : {6.0 / 7, 0.25}) {
        CurveStatistics single;
        CurlicueGenerator generator(S, 300000);
        CurvePoint start, end;
        while (generator.Next(start, end))
            single.add(start, end);
        const double expected = single.result().hullPerimeter;
        for (int run = 0; run < 12; ++run) {
            CurveStatistics pipelinedStatistics;
            {
                PipelinedGenerator pipelined(S, 300000, &pipelinedStatistics,
                                             ThreadCounts[run % std::size(ThreadCounts)]);
                while (pipelined.Next(start, end)) {
                }
            }
            ASSERT_EQ(std::bit_cast<std::uint64_t>(pipelinedStatistics.result().hullPerimeter),
                      std::bit_cast<std::uint64_t>(expected))
                << "S " << S << ", run " << run;
        }
    }
}

TEST(ThreadCount, IsAWholeNumberFromOneToTheMostAndACurveTakesWhatPays)
{
    const struct {
        const char *text;
        std::optional<int> threads;
    } cases[] = {{"1", 1},   {"4", 4},   {"256", 256}, {"0", {}},  {"257", {}},
                 {"-1", {}}, {"2x", {}}, {"", {}},     {" 3", {}}, {"99999999999", {}}};
    for (const auto &c : cases)
        EXPECT_EQ(ParseThreadCount(c.text), c.threads) << c.text;
    const int before = WorkThreads();
    SetWorkThreads(16);
    EXPECT_EQ(WorkThreads(), 16);
    EXPECT_EQ(CurveThreads(), MostThreadsThatPay);
    SetWorkThreads(1);
    EXPECT_EQ(CurveThreads(), 1);
    SetWorkThreads(before);
}
