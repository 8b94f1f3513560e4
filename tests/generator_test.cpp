#include "engine/generator.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

using namespace curlicue;

namespace {

constexpr double Pi = 3.141592653589793;

std::vector<PixelLine> pixelLines(double S, std::int32_t N, std::int32_t L, std::int32_t x0,
                                  std::int32_t y0)
{
    std::vector<PixelLine> lines;
    CurlicueGenerator generator(S, N);
    CurvePoint a{}, b{};
    while (generator.Next(a, b))
        lines.push_back(ToPixels(a, b, L, x0, y0));
    return lines;
}

std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

TEST(Mod2Pi, IsATruncatedRemainderThatKeepsTheSign)
{
    const struct {
        double v;
        double expected;
    } cases[] = {
        {0.0, 0.0},
        {Pi, Pi},
        {TwoPi, 0.0},
        {-TwoPi, 0.0},
        {-Pi, -Pi},
        {3 * Pi, 3 * Pi - TwoPi},
        {-7.0, -7.0 + TwoPi},
        {1e20, 1e20 - std::trunc(1e20 / TwoPi) * TwoPi},
        // Beyond 2^52 the quotient is taken as it is.
        {1e300, 1e300 - (1e300 / TwoPi) * TwoPi},
    };
    for (const auto &c : cases)
        EXPECT_EQ(bits(Mod2Pi(c.v)), bits(c.expected)) << c.v;
    EXPECT_TRUE(std::isnan(Mod2Pi(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_THROW(Mod2Pi(std::numeric_limits<double>::infinity()), ArithmeticError);
}

// Mod2Pi takes the quotient as a product where that cannot change its whole part: it must give
// the definition's bits everywhere, above all where the quotient is next to a whole number.
TEST(Mod2Pi, IsTheDivisionsRemainderToTheBit)
{
    EXPECT_EQ(InverseTwoPi, 0x1.45f306dc9c883p-3); // 1 / TwoPi, rounded to nearest
    const auto same = [](double v) {
        double expected = 0, got = 0;
        bool expectedThrows = false, gotThrows = false;
        try {
            expected = Mod2PiByDivision(v);
        } catch (const ArithmeticError &) {
            expectedThrows = true;
        }
        try {
            got = Mod2Pi(v);
        } catch (const ArithmeticError &) {
            gotThrows = true;
        }
        return expectedThrows == gotThrows
               && (expectedThrows || bits(expected) == bits(got)
                   || (std::isnan(expected) && std::isnan(got)));
    };
    // The edges: zeros, subnormals, the largest values, infinities, NaN; and the quotient next
    // to whole numbers, 16 units in the last place either side of k 2pi, from 1 to past 2^53.
    std::vector<double> edges = {0.0,
                                 -0.0,
                                 std::numeric_limits<double>::denorm_min(),
                                 -std::numeric_limits<double>::denorm_min(),
                                 0x1p-1030,
                                 0x1p-1022,
                                 std::numeric_limits<double>::max(),
                                 -std::numeric_limits<double>::max(),
                                 std::numeric_limits<double>::infinity(),
                                 -std::numeric_limits<double>::infinity(),
                                 std::numeric_limits<double>::quiet_NaN()};
    for (double k = 1; k < 0x1p60; k = k < 16 ? k + 1 : std::nextafter(k * 1.7, 0.0)) {
        for (const double whole : {k, std::nextafter(k, 0.0), std::floor(k) + 0.5}) {
            const double near = whole * TwoPi;
            double up = near, down = near;
            for (int i = 0; i < 16; ++i) {
                edges.insert(edges.end(), {up, down, -up, -down});
                up = std::nextafter(up, HUGE_VAL);
                down = std::nextafter(down, 0.0);
            }
        }
    }
    for (const double k : {0x1p51, 0x1p52, 0x1p53})
        for (double v = k * TwoPi, i = 0; i < 64; ++i, v = std::nextafter(v, 0.0))
            edges.insert(edges.end(), {v, -v});
    for (const double v : edges)
        EXPECT_TRUE(same(v)) << std::hexfloat << v;
    // Values over the whole range of exponents, uniform in their bits.
    std::uint64_t seed = 20270105;
    int wrong = 0;
    for (int i = 0; i < 4'000'000; ++i) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        wrong += !same(std::bit_cast<double>(seed));
        // And as the angles' sums are: within 2^-40 to 2^60, either sign.
        const double magnitude =
            std::ldexp(1.0 + double(seed >> 12) * 0x1p-52, int(seed % 101) - 40);
        wrong += !same(seed & 1 ? magnitude : -magnitude);
    }
    EXPECT_EQ(wrong, 0);
}

// The chain as the generators run it, by both remainders, over long runs of S large and small.
TEST(Mod2Pi, RunsTheAngleChainAsTheDivisionDoes)
{
    for (const double S : {1.414213562373095, 2.718281828459045, 0.5000001, -0.75, 2.5e-13, 1e10,
                           123456.789, 1e-300}) {
        double theta = 0, phi = 0, thetaByDivision = 0, phiByDivision = 0;
        int wrong = 0;
        for (int n = 0; n < 2'000'000; ++n) {
            AdvanceAngles(theta, phi, S);
            thetaByDivision = Mod2PiByDivision(phiByDivision + thetaByDivision);
            phiByDivision = Mod2PiByDivision(TwoPi * S + phiByDivision);
            wrong += bits(theta) != bits(thetaByDivision) || bits(phi) != bits(phiByDivision);
        }
        EXPECT_EQ(wrong, 0) << S;
    }
}

TEST(CurlicueGenerator, HalfTurnCurveRunsRightTwiceThenComesBack)
{
    CurlicueGenerator generator(0.5, 4);
    const double thetas[] = {0, 0, Pi, Pi};
    const double phis[] = {0, Pi, 0, Pi};
    const PixelLine expected[] = {
        {100, 100, 110, 100}, {110, 100, 120, 100}, {120, 100, 110, 100}, {110, 100, 100, 100}};
    CurvePoint a{}, b{};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(generator.Next(a, b));
        // Right after Next the state holds the angles this step was computed with.
        EXPECT_EQ(bits(generator.state().theta), bits(thetas[i]));
        EXPECT_EQ(bits(generator.state().phi), bits(phis[i]));
        EXPECT_EQ(ToPixels(a, b, 10, 100, 100), expected[i]);
    }
    EXPECT_FALSE(generator.Next(a, b));
    EXPECT_FALSE(generator.Next(a, b));
}

TEST(CurlicueGenerator, CountsBelowOneGiveNothingAndOneGivesAUnitStep)
{
    EXPECT_TRUE(pixelLines(Pi, 0, 1, 0, 0).empty());
    EXPECT_TRUE(pixelLines(Pi, -5, 1, 0, 0).empty());
    EXPECT_TRUE(pixelLines(Pi, std::numeric_limits<std::int32_t>::min(), 1, 0, 0).empty());
    EXPECT_EQ(pixelLines(Pi, 1, 10, 100, 100), (std::vector<PixelLine>{{100, 100, 110, 100}}));
}

TEST(CurlicueGenerator, IntegerSDrawsAStraightLine)
{
    for (double S : {1.0, 2.0, -3.0, 100.0}) {
        const auto lines = pixelLines(S, 50, 3, 7, 9);
        ASSERT_EQ(lines.size(), 50u);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(lines[i], (PixelLine{7 + 3 * i, 9, 10 + 3 * i, 9})) << S << " " << i;
    }
}

TEST(CurlicueGenerator, OppositeSGivesTheMirrorImage)
{
    const auto up = pixelLines(0.577350269189626, 5000, 2, 400, 300);
    const auto down = pixelLines(-0.577350269189626, 5000, 2, 400, 300);
    ASSERT_EQ(up.size(), down.size());
    for (std::size_t i = 0; i < up.size(); ++i)
        ASSERT_EQ(down[i], (PixelLine{up[i].X1, 600 - up[i].Y1, up[i].X2, 600 - up[i].Y2})) << i;
}

// The recurrence, with its rounding, defines the curve; this pins it down to the bit so that a
// change of evaluation order or a fused multiply-add cannot slip in unnoticed, and shows that
// the pinned curve is the one whose cosines and sines are the exact values rounded: the same
// recurrence with MPFR's, through 128 bits, gives the same points.
TEST(CurlicueGenerator, StepwiseRoundingIsReproducedToTheBit)
{
    constexpr double S = 3.14159265358979;
    constexpr std::int32_t N = 1000000;
    const auto fnv = [](std::uint64_t hash, double v) {
        return (hash ^ bits(v)) * 1099511628211ull;
    };
    CurlicueGenerator generator(S, N);
    CurvePoint a{}, b{};
    std::uint64_t hash = 14695981039346656037ull;
    while (generator.Next(a, b))
        for (double v : {b.x, b.y})
            hash = fnv(hash, v);

    mpfr_t angle, value;
    mpfr_inits2(128, angle, value, static_cast<mpfr_ptr>(nullptr));
    const auto rounded = [&](int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
        mpfr_set_d(angle, x, MPFR_RNDN);
        f(value, angle, MPFR_RNDN);
        return mpfr_get_d(value, MPFR_RNDN);
    };
    double x = 0, y = 0, theta = 0, phi = 0;
    std::uint64_t reference = 14695981039346656037ull;
    for (std::int32_t n = 0; n < N; ++n) {
        x = rounded(mpfr_cos, theta) + x;
        y = rounded(mpfr_sin, theta) + y;
        reference = fnv(fnv(reference, x), y);
        AdvanceAngles(theta, phi, S);
    }
    mpfr_clears(angle, value, static_cast<mpfr_ptr>(nullptr));
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    EXPECT_EQ(hash, reference);
    EXPECT_EQ(bits(b.x), bits(x));
    EXPECT_EQ(bits(b.y), bits(y));
    EXPECT_EQ(hash, 0xd334e5377066df49ull);
}

// Collects segments until the generator ends or faults; returns the fault's message.
std::string segmentsUntilFault(double S, std::int32_t N, int &segments)
{
    segments = 0;
    CurlicueGenerator generator(S, N);
    CurvePoint a{}, b{};
    try {
        while (generator.Next(a, b))
            ++segments;
    } catch (const ArithmeticError &error) {
        return error.what();
    }
    return "";
}

TEST(CurlicueGenerator, FaultsAfterTheSegmentsTheRecurrenceHandsOver)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double S;
        std::int32_t N;
        const char *message;
        int segments;
    } cases[] = {
        {1e308, 10, "Floating point overflow", 1},
        {-1e308, 10, "Floating point overflow", 1},
        {1e308, 1, "Floating point overflow", 1}, // the last step still advances
        {inf, 10, "Invalid floating point operation", 1},
        {-inf, 10, "Invalid floating point operation", 1},
        {std::numeric_limits<double>::quiet_NaN(), 10, "Invalid floating point operation", 2},
        {std::numeric_limits<double>::quiet_NaN(), 2, "", 2},
        {2.8e307, 1000, "", 1000}, // just below the overflow bound
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.S);
        int segments;
        EXPECT_EQ(segmentsUntilFault(c.S, c.N, segments), c.message);
        EXPECT_EQ(segments, c.segments);
    }
}

TEST(ToPixels, RoundsHalfToEvenFlipsYAndWraps)
{
    const struct {
        CurvePoint a{}, b{};
        std::int32_t L, x0, y0;
        PixelLine expected;
    } cases[] = {
        {{0.5, 0.5}, {1.5, -2.5}, 1, 0, 0, {0, 0, 2, 2}},
        {{2.5, 3.5}, {-0.5, -1.5}, 1, 10, 10, {12, 6, 10, 12}},
        {{3, 4}, {5, 6}, 0, 7, 8, {7, 8, 7, 8}},
        {{1, 2}, {-3, 0.25}, -4, 100, 100, {96, 108, 112, 101}},
        // The low 32 bits of the rounded 64-bit value.
        {{2, 0}, {0, 0}, 2147483647, 0, 0, {-2, 0, 0, 0}},
        {{1, -1},
         {0, 0},
         2147483647,
         1,
         2147483647,
         {std::numeric_limits<std::int32_t>::min(), -2, 1, 2147483647}},
        {{-2147483648.0, 0},
         {0, 0},
         2147483647,
         0,
         0,
         {std::numeric_limits<std::int32_t>::min(), 0, 0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ToPixels(c.a, c.b, c.L, c.x0, c.y0), c.expected);
}

} // namespace
