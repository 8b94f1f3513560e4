// Prints how fast the curve engine is: the bare generator, the whole draw command into a raster
// surface, volutra-render's PNG output, and one line that lies mostly off the surface.
//
// The machine's speed drifts, so every round times all variants one after another and each
// variant is reported with its best time and the median of its ratios to the bare generator
// of the same round.
#include "drawcommand.h"
#include "rastersurface.h"
#include "textdrawview.h"
#ifdef VOLUTRA_RENDER
#include "renderer.h"
#endif

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

using namespace curlicue;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int Rounds = 7;
constexpr std::int32_t N = 10'000'000;

double seconds(const std::function<void()> &work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct Timing {
    double best = 1e300;
    double medianRatio = 0;
};

std::vector<Timing> compare(const std::vector<std::function<void()>> &variants)
{
    std::vector<Timing> timings(variants.size());
    std::vector<std::vector<double>> ratios(variants.size());
    for (int round = 0; round < Rounds; ++round) {
        double first = 0;
        for (std::size_t v = 0; v < variants.size(); ++v) {
            const double t = seconds(variants[v]);
            first = v == 0 ? t : first;
            timings[v].best = std::min(timings[v].best, t);
            ratios[v].push_back(t / first);
        }
    }
    for (std::size_t v = 0; v < variants.size(); ++v) {
        std::sort(ratios[v].begin(), ratios[v].end());
        timings[v].medianRatio = ratios[v][ratios[v].size() / 2];
    }
    return timings;
}

long maxResidentKiB(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

// The generator alone, its points consumed into a checksum.
std::int64_t bareGenerator(double S, std::int32_t count)
{
    CurlicueGenerator generator(S, count);
    CurvePoint a, b;
    std::uint64_t sum = 0;
    while (generator.Next(a, b))
        sum += std::bit_cast<std::uint64_t>(b.x) ^ std::bit_cast<std::uint64_t>(b.y);
    return std::int64_t(sum);
}

void drawCommand(const char *s, int preset, std::int32_t count, std::vector<std::uint32_t> &pixels)
{
    RasterSurface surface(pixels.data(), 900, 600, 900);
    TextDrawView view;
    view.s = s;
    view.points = std::to_string(count);
    view.preset = preset;
    RunDrawCommand(view, surface, NumberFormat{});
}

#ifdef VOLUTRA_RENDER
const std::string pngFile = "/tmp/volutra-bench-" + std::to_string(getpid()) + ".png";

void renderInProcess(int preset, std::int32_t count)
{
    RenderOptions options;
    options.preset = preset;
    options.points = std::to_string(count);
    options.output = pngFile;
    render(options, NumberFormat{});
}

// The whole volutra-render process, start-up included.
void renderProcess(const char *preset, std::int32_t count)
{
    const std::string points = std::to_string(count);
    const pid_t child = fork();
    if (child == 0) {
        execl(VOLUTRA_RENDER, VOLUTRA_RENDER, "--preset", preset, "--points", points.c_str(), "-o",
              pngFile.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("volutra-render failed (status %d)\n", status);
}
#endif

} // namespace

int main()
{
    std::printf("Volutra curve engine, N = %d, 900 x 600, %d rounds\n", N, Rounds);
    std::vector<std::uint32_t> pixels(900 * 600);

    const struct {
        const char *name, *s;
        int preset;
    } presets[] = {{"sqrt2", "1.41421356237309", 2}, {"pi", "3.14159265358979", 0}};
    for (const auto &p : presets) {
        const double S = ParseReal(p.s, NumberFormat{});
        std::int64_t checksum = 0;
        std::vector<std::function<void()>> variants = {
            [&] { checksum += bareGenerator(S, N); },
            [&] { drawCommand(p.s, p.preset, N, pixels); },
        };
        const char *names[] = {"bare generator", "draw command", "render to PNG",
                               "volutra-render process"};
#ifdef VOLUTRA_RENDER
        variants.push_back([&] { renderInProcess(p.preset, N); });
        variants.push_back([&] { renderProcess(p.name, N); });
#endif
        const std::vector<Timing> timings = compare(variants);
        for (std::size_t v = 0; v < variants.size(); ++v)
            std::printf("%-6s %-23s %6.2f ns/step  median ratio %.3f\n", p.name, names[v],
                        timings[v].best / N * 1e9, timings[v].medianRatio);
        std::printf("       (checksum %lld; the process figure includes its start-up)\n",
                    static_cast<long long>(checksum));
    }

    RasterSurface surface(pixels.data(), 900, 600, 900);
    const int lines = 1000;
    double farOff = 1e300;
    for (int round = 0; round < Rounds; ++round)
        farOff =
            std::min(farOff, seconds([&] {
                         for (int i = 0; i < lines; ++i)
                             surface.DrawLine({-2000000000, 5 + i % 500, 2000000000, 5 + i % 500});
                     }));
    std::printf("far-off line (-2e9,y)-(2e9,y), 900 pixels visible: %.2f us per line\n",
                farOff / lines * 1e6);

    drawCommand("3.14159265358979", 0, 100000, pixels);
    const long small = maxResidentKiB(RUSAGE_SELF);
    drawCommand("3.14159265358979", 0, 50'000'000, pixels);
    std::printf("max resident memory: %ld KiB after N = 1e7, %ld KiB after N = 5e7\n", small,
                maxResidentKiB(RUSAGE_SELF));
#ifdef VOLUTRA_RENDER
    const long childSmall = maxResidentKiB(RUSAGE_CHILDREN);
    renderProcess("pi", 50'000'000);
    std::printf(
        "volutra-render max resident memory: %ld KiB up to N = 1e7, %ld KiB after N = 5e7\n",
        childSmall, maxResidentKiB(RUSAGE_CHILDREN));
    unlink(pngFile.c_str());
#endif
    return 0;
}
