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
#include <deque>
#include <functional>
#include <string>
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
    double againstRatio = 0; // to the variant a row is held against, where there is one
};

// against[v]: the variant that v's second ratio is to, or -1 for none.
inline std::vector<Timing> compare(const std::vector<Variant> &variants, int rounds = Rounds,
                                   const std::vector<int> &against = {})
{
    std::vector<Timing> timings(variants.size());
    std::vector<std::vector<double>> ratios(variants.size()), held(variants.size());
    std::vector<double> times(variants.size());
    for (int round = 0; round < rounds; ++round) {
        // Every other round backwards, so that no variant always runs first.
        for (std::size_t i = 0; i < variants.size(); ++i) {
            const std::size_t v = round % 2 == 0 ? i : variants.size() - 1 - i;
            times[v] = seconds(variants[v].run);
            timings[v].best = std::min(timings[v].best, times[v]);
        }
        for (std::size_t v = 0; v < variants.size(); ++v) {
            ratios[v].push_back(times[v] / times[0]);
            if (v < against.size() && against[v] >= 0)
                held[v].push_back(times[v] / times[std::size_t(against[v])]);
        }
    }
    const auto median = [](std::vector<double> &values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0 : values[values.size() / 2];
    };
    for (std::size_t v = 0; v < variants.size(); ++v) {
        timings[v].medianRatio = median(ratios[v]);
        timings[v].againstRatio = median(held[v]);
    }
    return timings;
}

// against: as compare's; a row held against another also prints its median ratio to it.
inline void print(const char *title, const std::vector<Variant> &variants, std::int64_t steps,
                  int rounds = Rounds, const std::vector<int> &against = {})
{
    const std::vector<Timing> timings = compare(variants, rounds, against);
    std::printf("%s\n", title);
    for (std::size_t v = 0; v < variants.size(); ++v) {
        std::printf("  %-44s %9.4f s  %6.2f ns/step  median ratio %.3f", variants[v].name,
                    timings[v].best, timings[v].best / double(steps) * 1e9, timings[v].medianRatio);
        if (v < against.size() && against[v] >= 0)
            std::printf("  (%.3f of %s)", timings[v].againstRatio,
                        variants[std::size_t(against[v])].name);
        std::printf("\n");
    }
}

// The thread counts a table compares: 1, 2, 4 and all the process may use (where that is more).
inline std::vector<int> threadCounts(int all)
{
    std::vector<int> counts;
    for (const int threads : {1, 2, 4})
        if (threads <= all || threads == 1)
            counts.push_back(threads);
    if (all > 4)
        counts.push_back(all);
    return counts;
}

// Variants whose names the table keeps: a row for each thread count of the same path.
class Rows {
public:
    void add(std::string name, std::function<void()> run)
    {
        names_.push_back(std::move(name));
        runs_.push_back(std::move(run));
    }
    // The path at each thread count, set by threads(count) around each run.
    template <typename SetThreads>
    void perThreads(const std::string &path, const std::vector<int> &counts, SetThreads &&threads,
                    const std::function<void()> &run)
    {
        for (const int count : counts)
            add(path + ", " + std::to_string(count) + (count == 1 ? " thread" : " threads"), [=] {
                threads(count);
                run();
            });
    }
    std::vector<Variant> variants() const
    {
        std::vector<Variant> variants;
        for (std::size_t i = 0; i < names_.size(); ++i)
            variants.push_back({names_[i].c_str(), runs_[i]});
        return variants;
    }

private:
    std::deque<std::string> names_;
    std::vector<std::function<void()>> runs_;
};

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
