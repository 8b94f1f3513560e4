// The correctly rounded functions against GNU MPFR: each result must be the exact value rounded
// to the nearest double. The reference is MPFR at 256 bits rounded once to a double (a value
// that close to a midpoint would need more, and none is known). VOLUTRA_EXACTMATH_ARGUMENTS sets
// how many random arguments each function takes (default 200000; the long run takes 10^8, on
// every core).
#include "engine/exactmath/exactmath.h"
#include "engine/stats/segmentlengths.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

// The exact value of f rounded to a double, through 256 bits.
class Reference {
public:
    Reference() { mpfr_inits2(256, a_, b_, r_, static_cast<mpfr_ptr>(nullptr)); }
    ~Reference()
    {
        mpfr_clears(a_, b_, r_, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); // the thread's constants, kept by MPFR
    }
    template <typename F>
    double operator()(F f, double x)
    {
        mpfr_set_d(a_, x, MPFR_RNDN);
        f(r_, a_, MPFR_RNDN);
        return mpfr_get_d(r_, MPFR_RNDN);
    }
    template <typename F>
    double operator()(F f, double x, double y)
    {
        mpfr_set_d(a_, x, MPFR_RNDN);
        mpfr_set_d(b_, y, MPFR_RNDN);
        f(r_, a_, b_, MPFR_RNDN);
        return mpfr_get_d(r_, MPFR_RNDN);
    }
    double hypot(double x, double y) { return (*this)(mpfr_hypot, x, y); }

private:
    mpfr_t a_, b_, r_;
};

bool same(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b)
           || (std::isnan(a) && std::isnan(b));
}

std::int64_t argumentCount()
{
    const char *set = std::getenv("VOLUTRA_EXACTMATH_ARGUMENTS");
    return set ? std::max<std::int64_t>(1, std::atoll(set)) : 200000;
}

// Runs check(random, reference) count times, spread over the cores; returns the mismatches,
// reporting the first few.
template <typename Check>
std::int64_t onEveryCore(std::int64_t count, std::uint64_t seed, Check check)
{
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::atomic<std::int64_t> mismatches{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            std::mt19937_64 random(seed + t);
            Reference reference;
            for (std::int64_t i = t; i < count; i += threads)
                if (!check(random, reference))
                    ++mismatches;
        });
    for (std::thread &worker : workers)
        worker.join();
    return mismatches;
}

// The doubles next to x, x itself and up to n ulps either way.
std::vector<double> around(double x, int n = 3)
{
    std::vector<double> near{x};
    double up = x, down = x;
    for (int i = 0; i < n; ++i) {
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
        near.push_back(up);
        near.push_back(down);
    }
    return near;
}

// The arguments every function of an angle must get right: zeros, subnormals, the tiny-argument
// limits, and the doubles next to multiples of pi/4 (where sine and cosine cross zero or each
// other) and of 2 pi, both signs.
std::vector<double> angleEdges()
{
    std::vector<double> edges{0.0,
                              std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::min(),
                              0x1p-27,
                              0x1p-26,
                              0x1.ffffffffffffp-28,
                              0x1p19,
                              0x1.fffffffffffffp18,
                              1e22,
                              std::numeric_limits<double>::max()};
    Reference reference;
    mpfr_t pi, multiple;
    mpfr_inits2(256, pi, multiple, static_cast<mpfr_ptr>(nullptr));
    mpfr_const_pi(pi, MPFR_RNDN);
    for (int k = 1; k <= 4000; ++k) {
        mpfr_mul_ui(multiple, pi, k, MPFR_RNDN);
        mpfr_div_ui(multiple, multiple, 4, MPFR_RNDN);
        for (double x : around(mpfr_get_d(multiple, MPFR_RNDN), k <= 16 ? 40 : 2))
            edges.push_back(x);
    }
    mpfr_clears(pi, multiple, static_cast<mpfr_ptr>(nullptr));
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    const std::size_t positive = edges.size();
    for (std::size_t i = 0; i < positive; ++i)
        edges.push_back(-edges[i]);
    return edges;
}

TEST(ExactMath, SineAndCosineAreCorrectlyRoundedAtTheEdges)
{
    Reference reference;
    int checked = 0;
    for (const double x : angleEdges()) {
        double s, c;
        exactmath::SinCos(x, s, c);
        ASSERT_TRUE(same(s, reference(mpfr_sin, x))) << std::hexfloat << x;
        ASSERT_TRUE(same(c, reference(mpfr_cos, x))) << std::hexfloat << x;
        ASSERT_TRUE(same(exactmath::Sin(x), s) && same(exactmath::Cos(x), c));
        ++checked;
    }
    EXPECT_GT(checked, 30000);
    // IEEE's special values: the sign of zero kept, NaN for NaN and the infinities.
    EXPECT_TRUE(same(exactmath::Sin(-0.0), -0.0));
    EXPECT_TRUE(same(exactmath::Cos(-0.0), 1.0));
    for (const double x : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_TRUE(std::isnan(exactmath::Sin(x)));
        EXPECT_TRUE(std::isnan(exactmath::Cos(x)));
    }
}

// The recurrence's angles lie within 2 pi; larger ones come from huge S.
TEST(ExactMath, SineAndCosineAreCorrectlyRoundedOnRandomAngles)
{
    const std::int64_t mismatches =
        onEveryCore(argumentCount(), 20270104, [](std::mt19937_64 &random, Reference &ref) {
            std::uniform_real_distribution<double> angle(-2 * M_PI, 2 * M_PI);
            // Mostly the recurrence's range; some anywhere up to 2^30, some tiny.
            const int kind = int(random() % 16);
            double x = angle(random);
            if (kind == 0)
                x = std::ldexp(x, int(random() % 28));
            else if (kind == 1)
                x = std::ldexp(x, -int(random() % 40));
            double s, c;
            exactmath::SinCos(x, s, c);
            const bool ok = same(s, ref(mpfr_sin, x)) && same(c, ref(mpfr_cos, x));
            if (!ok)
                ADD_FAILURE() << std::hexfloat << x;
            return ok;
        });
    EXPECT_EQ(mismatches, 0);
}

// Many at a time, in lanes, the results are SinCos's: on random angles (checked against MPFR
// there), and on the edges, tiny, huge, NaN and infinite ones mixed in, any count.
TEST(ExactMath, SineAndCosineManyAtATimeAreSinCos)
{
    std::vector<double> angles = angleEdges();
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> angle(-2 * M_PI, 2 * M_PI);
    for (int i = 0; i < 100000; ++i)
        angles.push_back(angle(random));
    for (const double special :
         {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN(), 0.0, -0.0, 1e300})
        angles.insert(angles.begin() + std::ptrdiff_t(random() % angles.size()), special);
    for (const std::size_t count :
         {angles.size(), std::size_t(1), std::size_t(3), std::size_t(7)}) {
        std::vector<double> sines(count), cosines(count);
        exactmath::SinCosMany(angles.data(), sines.data(), cosines.data(), int(count));
        for (std::size_t i = 0; i < count; ++i) {
            double s, c;
            exactmath::SinCos(angles[i], s, c);
            ASSERT_TRUE(same(sines[i], s) && same(cosines[i], c)) << std::hexfloat << angles[i];
        }
    }
    const std::int64_t mismatches =
        onEveryCore(argumentCount() / 8, 99, [](std::mt19937_64 &random, Reference &ref) {
            std::uniform_real_distribution<double> angle(-2 * M_PI, 2 * M_PI);
            double x[8], s[8], c[8];
            for (double &v : x)
                v = angle(random);
            exactmath::SinCosMany(x, s, c, 8);
            bool ok = true;
            for (int i = 0; i < 8; ++i)
                if (!same(s[i], ref(mpfr_sin, x[i])) || !same(c[i], ref(mpfr_cos, x[i]))) {
                    ADD_FAILURE() << std::hexfloat << x[i];
                    ok = false;
                }
            return ok;
        });
    EXPECT_EQ(mismatches, 0);
}

TEST(ExactMath, HypotIsCorrectlyRounded)
{
    Reference reference;
    const double tiny = std::numeric_limits<double>::denorm_min();
    const double big = std::numeric_limits<double>::max();
    const double edges[][2] = {{3, 4},
                               {0, 0},
                               {-0.0, 5},
                               {tiny, tiny},
                               {tiny, 0},
                               {big, big},
                               {big, 1},
                               {0x1p-1022, 1e-300},
                               {1e300, 1e300},
                               {0x1p300, 0x1p300},
                               {0x1p-300, 0x1p-301},
                               {1, 0x1p-27},
                               {1, 0x1p-60}};
    for (const auto &e : edges)
        for (const double x : {e[0], -e[0]})
            for (const double y : {e[1], -e[1]}) {
                ASSERT_TRUE(same(exactmath::Hypot(x, y), reference.hypot(x, y)))
                    << std::hexfloat << x << " " << y;
                ASSERT_TRUE(same(exactmath::Hypot(y, x), reference.hypot(x, y)));
            }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(exactmath::Hypot(nan, HUGE_VAL), HUGE_VAL);
    EXPECT_EQ(exactmath::Hypot(-HUGE_VAL, nan), HUGE_VAL);
    EXPECT_TRUE(std::isnan(exactmath::Hypot(nan, 1)));

    const std::int64_t mismatches =
        onEveryCore(argumentCount(), 7, [](std::mt19937_64 &random, Reference &ref) {
            // The segments' sides (a unit step's, differences of sums), and any magnitudes.
            std::uniform_real_distribution<double> unit(-1, 1);
            double x = unit(random), y = unit(random);
            if (random() % 4 == 0) {
                x = std::ldexp(x, int(random() % 2098) - 1074);
                y = std::ldexp(y, int(random() % 2098) - 1074);
            }
            const bool ok = same(exactmath::Hypot(x, y), ref.hypot(x, y));
            if (!ok)
                ADD_FAILURE() << std::hexfloat << x << " " << y;
            return ok;
        });
    EXPECT_EQ(mismatches, 0);
}

// The statistics' lengths, four or two at a time, are Hypot's to the bit.
TEST(ExactMath, SegmentLengthsAreHypots)
{
    std::mt19937_64 random(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    std::vector<double> dx(100003), dy(100003), lengths(100003);
    for (std::size_t i = 0; i < dx.size(); ++i) {
        dx[i] = unit(random);
        dy[i] = i % 7 == 0 ? 0.0 : i % 11 == 0 ? std::ldexp(unit(random), -600) : unit(random);
    }
    curlicue::SegmentLengths(dx.data(), dy.data(), int(dx.size()), lengths.data());
    for (std::size_t i = 0; i < dx.size(); ++i)
        ASSERT_TRUE(same(lengths[i], exactmath::Hypot(dx[i], dy[i]))) << i;
}

// Over every magnitude, and where the program takes them: the temperature's logarithm of a
// ratio just above 1, the density's log1p and log2 of coverage sums.
TEST(ExactMath, LogarithmsAndPowersOfTwoAreCorrectlyRounded)
{
    Reference reference;
    for (const double x : {1.0, 2.0, 0.5, 0x1p-1022, 0x1p-1074, 0x1.fffffffffffffp1023,
                           0x1.0000000000001p0, 0x1.fffffffffffffp-1, M_E, 0x1.6a09e667f3bcdp-1,
                           0x1.6a09e667f3bcdp0, 0x1.6a09e667f3bccp0, 1e-300, 1e300}) {
        ASSERT_TRUE(same(exactmath::Log(x), reference(mpfr_log, x))) << std::hexfloat << x;
        ASSERT_TRUE(same(exactmath::Log2(x), reference(mpfr_log2, x))) << std::hexfloat << x;
        for (const double v : {x, -x / 2, x - 1})
            ASSERT_TRUE(same(exactmath::Log1p(v), reference(mpfr_log1p, v))) << std::hexfloat << v;
    }
    EXPECT_TRUE(same(exactmath::Log(0.0), -HUGE_VAL));
    EXPECT_TRUE(std::isnan(exactmath::Log(-1.0)));
    EXPECT_TRUE(same(exactmath::Log(HUGE_VAL), HUGE_VAL));
    EXPECT_TRUE(same(exactmath::Log1p(-1.0), -HUGE_VAL));
    EXPECT_TRUE(std::isnan(exactmath::Log1p(-2.0)));
    EXPECT_TRUE(same(exactmath::Log1p(-0.0), -0.0));
    EXPECT_TRUE(same(exactmath::Log2(0x1p-1074), -1074.0));
    EXPECT_TRUE(same(exactmath::Exp2(0.5), std::sqrt(2.0)));
    EXPECT_TRUE(same(exactmath::Exp2(-1075), 0.0));
    EXPECT_TRUE(same(exactmath::Exp2(1024), HUGE_VAL));
    // pow: x first, and C99's special values.
    const struct {
        double x, y, power;
    } powers[] = {
        {2, 0.5, std::sqrt(2.0)},
        {0.5, 2, 0.25},
        {10, -2, 0.01},
        {2, -1074, 0x1p-1074},
        {2, -1075, 0},
        {0.5, 1e6, 0},
        {1e300, 2, HUGE_VAL},
        {0, -1, HUGE_VAL},
        {-0.0, -3, -HUGE_VAL},
        {-8, 3, -512},
        {NAN, 0, 1},
        {1, NAN, 1},
        {-1, HUGE_VAL, 1},
        {0.5, -HUGE_VAL, HUGE_VAL},
    };
    for (const auto &p : powers)
        EXPECT_TRUE(same(exactmath::Pow(p.x, p.y), p.power)) << p.x << "^" << p.y;
    EXPECT_TRUE(std::isnan(exactmath::Pow(-8, 1.0 / 3)));
    EXPECT_TRUE(std::isnan(exactmath::Pow(NAN, 1)));

    const std::int64_t mismatches =
        onEveryCore(argumentCount(), 11, [](std::mt19937_64 &random, Reference &ref) {
            std::uniform_real_distribution<double> unit(0, 1);
            const int kind = int(random() % 4);
            double x;
            if (kind == 0) // anywhere
                x = std::ldexp(unit(random), int(random() % 2098) - 1074);
            else if (kind == 1) // a ratio just above 1
                x = 1 + std::ldexp(unit(random), -int(random() % 60));
            else if (kind == 2) // near 1 on either side
                x = 1 + (unit(random) - 0.5) * std::ldexp(1.0, -int(random() % 50));
            else // coverage sums
                x = std::ldexp(unit(random), int(random() % 80) - 20);
            const double v = kind == 2 ? x - 1 : x;
            const double e = (unit(random) - 0.5) * 2200;
            const bool ok = same(exactmath::Log(x), ref(mpfr_log, x))
                            && same(exactmath::Log2(x), ref(mpfr_log2, x))
                            && same(exactmath::Log1p(v), ref(mpfr_log1p, v))
                            && (kind != 0 || same(exactmath::Exp2(e), ref(mpfr_exp2, e)))
                            && (kind != 1 || same(exactmath::Pow(x, e), ref(mpfr_pow, x, e)));
            if (!ok)
                ADD_FAILURE() << std::hexfloat << x << " " << v;
            return ok;
        });
    EXPECT_EQ(mismatches, 0);
}

} // namespace
