// Prints how fast the curve engine is: the bare generator, the window's draw command and
// volutra-render to PNG at 1, 2, 4 and all the threads, against the floor and the angle chain
// alone; its statistics, a poster, and one line that lies mostly off the surface.
//
// The machine's speed drifts, so every round times all variants of a comparison one after
// another, and each variant is reported with its best time and the median of its ratios to
// the first variant of the same round.
#include "bench/launcher.h"
#include "bench/timing.h"

#include "engine/drawcommand.h"
#include "engine/exactmath/exactmath.h"
#include "engine/pipelinedgenerator.h"
#include "engine/rastersurface.h"
#include "engine/textdrawview.h"
#include "engine/threadcount.h"
#ifdef VOLUTRA_RENDER
#include "core/progress.h"
#include "core/renderer.h"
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
using namespace bench;

namespace {

#ifdef VOLUTRA_RENDER
constexpr int ShortRounds = 31; // runs of a few tens of milliseconds, whose times scatter more
#endif
constexpr std::int32_t N = 10'000'000;

long maxResidentKiB(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_maxrss;
}

struct NoProgress final : Progress {
    void checkpoint() override {}
};

// The draw command as the window runs it on its worker: placed on the window's thread, then the
// curve under the origin's mapping, each line counted on the progress that lets the window
// paint and stop between batches.
void drawCommand(const char *s, int preset, std::int32_t count, std::vector<std::uint32_t> &pixels)
{
    RasterSurface raster(pixels.data(), 900, 600, 900);
    TextDrawView view;
    view.s = s;
    view.points = std::to_string(count);
    view.preset = preset;
    const DrawRequest request = *ReadDrawRequest(view, NumberFormat{});
    const OriginMapping origin = PlaceCurve(request, view, 900, 600);
    NoProgress progress;
    progress.phase(Phase::Drawing, request.N, 1 << 16);
    struct Counted {
        RasterSurface &raster;
        Progress &progress;
        void DrawLine(const PixelLine &line)
        {
            raster.DrawLine(line);
            progress.step();
        }
    } surface{raster, progress};
    raster.Prepare();
    DrawSegments(request.S, request.N,
                 ScaleMapping{double(origin.L), double(origin.X0), double(origin.Y0)}, surface,
                 Cores::Two);
    FinishDrawing(view);
}

#ifdef VOLUTRA_RENDER
const std::string outputFile = "/tmp/volutra-bench-" + std::to_string(getpid()) + ".png";

void renderInProcess(int preset, std::int32_t count)
{
    RenderOptions options;
    options.preset = preset;
    options.points = std::to_string(count);
    options.output = outputFile;
    NoProgress progress;
    render(options, NumberFormat{}, progress);
}

// The whole volutra-render process, start-up included; returns its peak memory in KiB.
long renderProcess(std::vector<std::string> arguments)
{
    if (std::find(arguments.begin(), arguments.end(), "-o") == arguments.end()) {
        arguments.push_back("-o");
        arguments.push_back(outputFile);
    }
    return runProcess(VOLUTRA_RENDER, arguments);
}
#endif

// The pipeline's segments with the threads given.
std::int64_t pipelined(double S, std::int32_t count, int threads)
{
    PipelinedGenerator generator(S, count, nullptr, threads);
    CurvePoint a, b;
    std::uint64_t sum = 0;
    while (generator.Next(a, b))
        sum += std::bit_cast<std::uint64_t>(b.x) ^ std::bit_cast<std::uint64_t>(b.y);
    return std::int64_t(sum);
}

} // namespace

int main()
{
#ifdef VOLUTRA_RENDER
    std::fflush(stdout);
    startLauncher();
#endif
    std::printf("Volutra curve engine, N = %d, %d rounds, best time and median ratio to the first "
                "line of each table\n\n",
                N, Rounds);
    std::vector<std::uint32_t> pixels(900 * 600);
    std::int64_t checksum = 0;
    {
        // Sine and cosine of 2^16 angles in (-2 pi, 2 pi), as the recurrence's are.
        std::vector<double> angles(1 << 16);
        std::uint64_t seed = 20270104;
        for (double &angle : angles) {
            seed = seed * 6364136223846793005ull + 1442695040888963407ull;
            angle = (double(seed >> 11) * 0x1p-53 * 2 - 1) * 6.283185307179586;
        }
        std::vector<double> sines(angles.size()), cosines(angles.size());
        constexpr int Repeats = 100;
        const auto each = [&](auto function) {
            for (int r = 0; r < Repeats; ++r)
                for (std::size_t i = 0; i < angles.size(); ++i)
                    function(angles[i], sines[i], cosines[i]);
            checksum += std::int64_t(std::bit_cast<std::uint64_t>(sines[7] + cosines[9]));
        };
        print("sine and cosine of an angle, per call:",
              {{"the C library's sincos",
                [&] { each([](double x, double &s, double &c) { sincos(x, &s, &c); }); }},
               {"correctly rounded exactmath::SinCos",
                [&] { each([](double x, double &s, double &c) { exactmath::SinCos(x, s, c); }); }},
               {"the same, 256 at a time (SinCosMany, as the pipeline takes them)",
                [&] {
                    for (int r = 0; r < Repeats; ++r)
                        for (std::size_t i = 0; i < angles.size(); i += 256)
                            exactmath::SinCosMany(&angles[i], &sines[i], &cosines[i], 256);
                    checksum += std::int64_t(std::bit_cast<std::uint64_t>(sines[7] + cosines[9]));
                }}},
              std::int64_t(angles.size()) * Repeats);
        std::printf("\n");
    }

    const struct {
        const char *name, *s;
        int preset;
    } presets[] = {{"sqrt2", "1.41421356237309", 2}, {"e", "2.71828182845905", 9}};
    // Each path at 1, 2, 4 and all the threads, against the floor and the chain alone.
    const int allThreads = WorkThreads();
    const std::vector<int> counts = threadCounts(allThreads);
    const auto setThreads = [](int threads) { SetWorkThreads(threads); };
    for (const auto &p : presets) {
        const double S = ParseReal(p.s, NumberFormat{});
        Rows rows;
        rows.add("floor: the recurrence with the C library's cos and sin, one core",
                 [&] { checksum += floorRecurrence(S, N); });
        rows.add("the angle chain alone, remainders by division",
                 [&] { checksum += angleChain<true>(S, N); });
        rows.add("the angle chain alone, Mod2Pi (the limit)",
                 [&] { checksum += angleChain<false>(S, N); });
        rows.add("bare generator, one core", [&] { checksum += bare<CurlicueGenerator>(S, N); });
        rows.perThreads("bare pipeline", counts, setThreads,
                        [&] { checksum += pipelined(S, N, CurveThreads()); });
        rows.perThreads("window's draw command", counts, setThreads,
                        [&] { drawCommand(p.s, p.preset, N, pixels); });
#ifdef VOLUTRA_RENDER
        rows.perThreads("render to PNG in process", counts, setThreads,
                        [&] { renderInProcess(p.preset, N); });
        // The process takes its threads from its command line.
        for (const int threads : counts)
            rows.add("volutra-render process to PNG, " + std::to_string(threads)
                         + (threads == 1 ? " thread" : " threads"),
                     [&p, threads] {
                         renderProcess({"--preset", p.name, "--points", std::to_string(N),
                                        "--threads", std::to_string(threads)});
                     });
#endif
        print((std::string(p.name) + ", 900 x 600:").c_str(), rows.variants(), N);
        SetWorkThreads(allThreads);
    }
#ifdef VOLUTRA_RENDER
    std::printf("\n");
    long statsMemory = 0;
    for (const int threads : counts) {
        const std::string title = "statistics, e, 10^7 points, 720 x 480, whole processes, "
                                  + std::to_string(threads)
                                  + (threads == 1 ? " thread:" : " threads:");
        const std::vector<std::string> render = {
            "--preset", "e",       "--points",  "10000000",
            "--size",   "720x480", "--threads", std::to_string(threads)};
        print(title.c_str(),
              {{"volutra-render to PNG", [&] { renderProcess(render); }},
               {"volutra-render to PNG --stats",
                [&] {
                    std::vector<std::string> measured = render;
                    measured.push_back("--stats");
                    statsMemory = renderProcess(measured);
                }}},
              N);
    }
    std::printf("  (--stats: %ld KiB peak)\n", statsMemory);
    long plainMemory = 0;
    print("statistics, S = 2.5e-13 (every point on the hull), 2*10^6 points, whole processes:",
          {{"volutra-render to PNG",
            [&] {
                plainMemory = renderProcess({"--s", "2.5e-13", "--points", "2000000"});
            }},
           {"volutra-render to PNG --stats",
            [&] {
                statsMemory = renderProcess({"--s", "2.5e-13", "--points", "2000000", "--stats"});
            }}},
          2'000'000, ShortRounds);
    // Every point but a few is a vertex of the hull.
    std::printf(
        "  (--stats: %ld KiB peak, %.1f bytes a hull vertex above the plain run's %ld KiB)\n",
        statsMemory, double(statsMemory - plainMemory) * 1024 / 2e6, plainMemory);
    // The same for a curve growing its hull clockwise; for ones of rational S, many of whose
    // points lie on the hull's edges, where sides take exact arithmetic (3/4 the worst of
    // them, its copies drifting along straight lines; 123.456 drifting into a hull of 16 000
    // vertices); and for one of S just off a simple fraction, which wanders about inside its
    // hull and grows it all round.
    for (const char *S : {"-2.5e-13", "0.25", "0.75", "123.456", "0.5000001"}) {
        print((std::string("statistics, S = ") + S + ", 2*10^6 points, whole processes:").c_str(),
              {{"volutra-render to PNG",
                [&] {
                    renderProcess({"--s", S, "--points", "2000000"});
                }},
               {"volutra-render to PNG --stats",
                [&] {
                    renderProcess({"--s", S, "--points", "2000000", "--stats"});
                }}},
              2'000'000, ShortRounds);
    }
    // A map of S: each value's curve measured as --stats measures one, all of them on every
    // core; the time a value against one --stats run of the same curve, whole processes both.
    {
        const std::string svgFile = outputFile + ".svg";
        double single = 1e300, map = 1e300;
        for (int round = 0; round < 3; ++round) {
            single = std::min(single, seconds([] {
                                  renderProcess({"--s", "0.5003", "--points", "100000", "--stats"});
                              }));
            map = std::min(map, seconds([&] {
                               renderProcess({"--sweep", "0.49:0.51:1000", "--points", "100000",
                                              "--map", "temperature", "-o", svgFile});
                           }));
        }
        std::printf("\nmap of S, 1000 values of 10^5 points, whole processes:\n"
                    "  one --stats run                               %9.2f ms\n"
                    "  --map, 1000 values: %7.4f s, a value          %9.2f ms  ratio %.3f\n",
                    single * 1e3, map, map / 1000 * 1e3, map / 1000 / single);
        unlink(svgFile.c_str());
    }
    // A sweep against its frames rendered one after another, each a whole process.
    const std::string gifFile = outputFile + ".gif";
    long sweepMemory = 0;
    print(
        "sweep, e, 40 frames of 10^6 points, 900 x 600:",
        {{"40 single volutra-render runs to PNG",
          [] {
              for (int frame = 0; frame < 40; ++frame) {
                  const double t = frame / 39.0;
                  const double S = frame == 0 ? 2.7 : frame == 39 ? 2.72 : (1 - t) * 2.7 + t * 2.72;
                  char text[32];
                  std::snprintf(text, sizeof text, "%.17g", S);
                  renderProcess({"--preset", "e", "--s", text, "--points", "1000000"});
              }
          }},
         {"--sweep 2.7:2.72:40 to GIF",
          [&] {
              sweepMemory = renderProcess({"--preset", "e", "--sweep", "2.7:2.72:40", "--points",
                                           "1000000", "-o", gifFile});
          }}},
        40'000'000, 3);
    std::printf("  (sweep: %ld KiB peak)\n", sweepMemory);
    unlink(gifFile.c_str());
    long posterMemory = 0;
    print("poster, e, 10^6 points, 40000 x 40000 PNG, whole process:",
          {{"volutra-render --size 40000x40000",
            [&] {
                posterMemory = renderProcess(
                    {"--preset", "e", "--points", "1000000", "--size", "40000x40000"});
            }}},
          1'000'000, 3);
    std::printf("  (%ld KiB peak)\n", posterMemory);
#endif

    RasterSurface surface(pixels.data(), 900, 600, 900);
    const int lines = 1000;
    double farOff = 1e300;
    for (int round = 0; round < Rounds; ++round)
        farOff =
            std::min(farOff, seconds([&] {
                         for (int i = 0; i < lines; ++i)
                             surface.DrawLine({-2000000000, 5 + i % 500, 2000000000, 5 + i % 500});
                     }));
    std::printf("\nfar-off line (-2e9,y)-(2e9,y), 900 pixels visible: %.2f us per line\n",
                farOff / lines * 1e6);

    drawCommand("3.14159265358979", 0, 100000, pixels);
    const long small = maxResidentKiB(RUSAGE_SELF);
    drawCommand("3.14159265358979", 0, 50'000'000, pixels);
    std::printf("max resident memory: %ld KiB after N = 1e7, %ld KiB after N = 5e7\n", small,
                maxResidentKiB(RUSAGE_SELF));
#ifdef VOLUTRA_RENDER
    std::printf("volutra-render, N = 5e7: %ld KiB peak\n",
                renderProcess({"--preset", "pi", "--points", "50000000"}));
    unlink(outputFile.c_str());
#endif
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
    return 0;
}
