// What the benchmarks share: the machine's speed drifts, so every round times all variants of
// a comparison one after another, and each variant is reported with its best time and the
// median of its ratios to the first variant of the same round.
#pragma once

#include "engine/generator.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline constexpr int Rounds = 7;

inline double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Variant {
    const char *name;
    std::function<void()> run;
};

struct Timing {
    double best = 1e300;
    double medianRatio = 0;
};

inline std::vector<Timing> compare(const std::vector<Variant> &variants, int rounds = Rounds)
{
    std::vector<Timing> timings(variants.size());
    std::vector<std::vector<double>> ratios(variants.size());
    std::vector<double> times(variants.size());
    for (int round = 0; round < rounds; ++round) {
        // Every other round backwards, so that no variant always runs first.
        for (std::size_t i = 0; i < variants.size(); ++i) {
            const std::size_t v = round % 2 == 0 ? i : variants.size() - 1 - i;
            times[v] = seconds(variants[v].run);
            timings[v].best = std::min(timings[v].best, times[v]);
        }
        for (std::size_t v = 0; v < variants.size(); ++v)
            ratios[v].push_back(times[v] / times[0]);
    }
    for (std::size_t v = 0; v < variants.size(); ++v) {
        std::sort(ratios[v].begin(), ratios[v].end());
        timings[v].medianRatio = ratios[v][ratios[v].size() / 2];
    }
    return timings;
}

inline void print(const char *title, const std::vector<Variant> &variants, std::int64_t steps,
                  int rounds = Rounds)
{
    const std::vector<Timing> timings = compare(variants, rounds);
    std::printf("%s\n", title);
    for (std::size_t v = 0; v < variants.size(); ++v)
        std::printf("  %-34s %9.4f s  %6.2f ns/step  median ratio %.3f\n", variants[v].name,
                    timings[v].best, timings[v].best / double(steps) * 1e9, timings[v].medianRatio);
}

// The generator alone, its points consumed into a checksum.
// The floor: the bare recurrence as a user could write it, with the C library's cosine and sine.
inline std::int64_t floorRecurrence(double S, std::int32_t count)
{
    double x = 0, y = 0, theta = 0, phi = 0;
    std::uint64_t sum = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        x = std::cos(theta) + x;
        y = std::sin(theta) + y;
        sum += std::bit_cast<std::uint64_t>(x) ^ std::bit_cast<std::uint64_t>(y);
        // The remainder by its definition, so that the yardstick stays where it was.
        theta = curlicue::Mod2PiByDivision(phi + theta);
        phi = curlicue::Mod2PiByDivision(curlicue::TwoPi * S + phi);
    }
    return std::int64_t(sum);
}

// The angle chain alone, the part of a curve no thread can share: its remainders as defined,
// or as Mod2Pi takes them.
template <bool ByDivision>
std::int64_t angleChain(double S, std::int32_t count)
{
    double theta = 0, phi = 0;
    std::uint64_t sum = 0;
    for (std::int32_t n = 0; n < count; ++n) {
        if constexpr (ByDivision) {
            theta = curlicue::Mod2PiByDivision(phi + theta);
            phi = curlicue::Mod2PiByDivision(curlicue::TwoPi * S + phi);
        } else {
            curlicue::AdvanceAngles(theta, phi, S);
        }
        sum += std::bit_cast<std::uint64_t>(theta);
    }
    return std::int64_t(sum);
}

template <typename Generator>
std::int64_t bare(double S, std::int32_t count)
{
    Generator generator(S, count);
    curlicue::CurvePoint a, b;
    std::uint64_t sum = 0;
    while (generator.Next(a, b))
        sum += std::bit_cast<std::uint64_t>(b.x) ^ std::bit_cast<std::uint64_t>(b.y);
    return std::int64_t(sum);
}

} // namespace bench
