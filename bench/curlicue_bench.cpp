// Prints how fast the curve engine is: the bare generator, the whole draw command into a raster
// surface, and one line that lies mostly off the surface.
#include "drawcommand.h"
#include "rastersurface.h"
#include "textdrawview.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace curlicue;
using Clock = std::chrono::steady_clock;

namespace {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

long maxResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The generator and the pixel mapping alone, consumed into a checksum.
double bareGenerator(double S, std::int32_t N)
{
    const auto start = Clock::now();
    CurlicueGenerator generator(S, N);
    CurvePoint a, b;
    std::int64_t sum = 0;
    while (generator.Next(a, b)) {
        const PixelLine line = ToPixels(a, b, 1, 450, 300);
        sum += line.X2 ^ line.Y2;
    }
    const double seconds = secondsSince(start);
    std::printf("  (checksum %lld)\n", static_cast<long long>(sum));
    return seconds;
}

double drawCommand(const char *s, int preset, const char *points, std::vector<std::uint32_t> &pixels)
{
    RasterSurface surface(pixels.data(), 900, 600, 900);
    TextDrawView view;
    view.s = s;
    view.points = points;
    view.preset = preset;
    const auto start = Clock::now();
    RunDrawCommand(view, surface, NumberFormat{});
    return secondsSince(start);
}

} // namespace

int main()
{
    const std::int32_t N = 10'000'000;
    std::vector<std::uint32_t> pixels(900 * 600);
    std::printf("Volutra curve engine, N = %d, 900 x 600\n", N);
    drawCommand("1.41421356237309", 2, "100000", pixels); // warm-up
    const long residentSmall = maxResidentKiB();

    const struct {
        const char *name, *s;
        int preset;
    } presets[] = {{"sqrt2", "1.41421356237309", 2}, {"pi", "3.14159265358979", 0}};
    for (const auto &p : presets) {
        const double S = ParseReal(p.s, NumberFormat{});
        const double bare = bareGenerator(S, N);
        const double draw = drawCommand(p.s, p.preset, "10000000", pixels);
        std::printf("%-6s bare generator %6.2f ns/step   draw command %6.2f ns/step   ratio %.3f\n",
                    p.name, bare / N * 1e9, draw / N * 1e9, draw / bare);
    }

    RasterSurface surface(pixels.data(), 900, 600, 900);
    const int repeats = 1000;
    const auto start = Clock::now();
    for (int i = 0; i < repeats; ++i)
        surface.DrawLine({-2000000000, 5 + i % 500, 2000000000, 5 + i % 500});
    std::printf("far-off line (-2e9,y)-(2e9,y): %.2f us per line\n",
                secondsSince(start) / repeats * 1e6);
    std::printf("max resident memory: %ld KiB after N = 1e5, %ld KiB after N = 1e7\n",
                residentSmall, maxResidentKiB());
    return 0;
}
