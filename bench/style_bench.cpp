// Prints what styles cost: each styled render against the floor and the plain render of the same
// curve at 1, 2, 4 and all the threads, in one run, and the antialiased stroke against Cairo's (the
// library, stroking the curve as one path, and the numpy + pycairo script in cairo_peer.py as a
// whole process); then a styled poster's time and peak memory.
#include "bench/launcher.h"
#include "bench/timing.h"

#include "core/progress.h"
#include "core/renderer.h"
#include "engine/basics/boundingbox.h"
#include "engine/pipelinedgenerator.h"
#include "engine/scalemapping.h"
#include "engine/threadcount.h"

#include <cairo.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace bench;
using namespace curlicue;

namespace {

// What the floor computes, kept so that none of it is left out.
std::int64_t checksum = 0;

const std::string outputFile = "/tmp/volutra-style-bench-" + std::to_string(getpid()) + ".png";
constexpr const char *E = "2.71828182845905";

struct NoProgress final : Progress {
    void checkpoint() override {}
};

// volutra-render --preset e --points N --fit and the style's options, in this process.
void renderE(std::int32_t points, const std::vector<std::pair<const char *, const char *>> &style)
{
    RenderOptions options;
    options.preset = 9;
    options.points = std::to_string(points);
    options.fit = true;
    options.output = outputFile;
    for (const auto &[option, value] : style)
        style::SetStyleOption(options.style, option, value);
    NoProgress progress;
    render(options, NumberFormat{}, progress);
}

// The same curve fitted and stroked by Cairo as one path, antialiased, width 1, red on white,
// written as PNG: the fit and the points as the render computes them.
void cairoStroke(std::int32_t points)
{
    const double S = ParseReal(E, NumberFormat{});
    BoundingBox<double> extent;
    {
        PipelinedGenerator generator(S, points);
        ExtendByCurve(generator, extent, [] {});
    }
    const ScaleMapping mapping = FitMappingOf(extent, 900, 600);
    cairo_surface_t *surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 900, 600);
    cairo_t *context = cairo_create(surface);
    cairo_set_source_rgb(context, 1, 1, 1);
    cairo_paint(context);
    cairo_set_line_width(context, 1);
    cairo_set_line_join(context, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(context, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(context, 1, 0, 0);
    PipelinedGenerator generator(S, points);
    CurvePoint start, end;
    bool first = true;
    // Pixel centres are at half pixels in Cairo.
    const auto place = [&](CurvePoint p, double &x, double &y) {
        x = mapping.scale * p.x + mapping.offsetX + 0.5;
        y = mapping.offsetY - mapping.scale * p.y + 0.5;
    };
    while (generator.Next(start, end)) {
        double x, y;
        if (first) {
            place(start, x, y);
            cairo_move_to(context, x, y);
            first = false;
        }
        place(end, x, y);
        cairo_line_to(context, x, y);
    }
    cairo_stroke(context);
    cairo_surface_write_to_png(surface, outputFile.c_str());
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

} // namespace

// style_bench [TABLE...]: the tables named (density, lines, peer, poster), or all of them.
int main(int argc, char **argv)
{
    const auto wanted = [&](const char *table) {
        if (argc < 2)
            return true;
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]) == table)
                return true;
        return false;
    };
    std::fflush(stdout);
    startLauncher();
    std::printf("Volutra styles, e fitted into 900 x 600, %d rounds, best time and median ratio to "
                "the first line of each table\n\n",
                Rounds);
    // Each table at 1, 2, 4 and all the threads: the floor, the plain render, and each style
    // also against the plain render at the same threads.
    const int allThreads = WorkThreads();
    const auto perThreads = [&](const char *title, std::int32_t points,
                                const std::vector<Variant> &styles) {
        for (const int threads : threadCounts(allThreads)) {
            SetWorkThreads(threads);
            std::vector<Variant> variants = {
                {"floor: the bare recurrence, C library's cos and sin",
                 [points] { checksum += floorRecurrence(2.718281828459045, points); }},
                {"plain render", [points] { renderE(points, {}); }}};
            variants.insert(variants.end(), styles.begin(), styles.end());
            std::vector<int> against(variants.size(), 1);
            against[0] = against[1] = -1;
            print((std::string(title) + ", " + std::to_string(threads)
                   + (threads == 1 ? " thread:" : " threads:"))
                      .c_str(),
                  variants, points, Rounds, against);
        }
        SetWorkThreads(allThreads);
    };
    if (wanted("density"))
        perThreads("density shading, 10^7 points", 10'000'000,
                   {{"--density log --colormap magma",
                     [] {
                         renderE(10'000'000, {{"--density", "log"}, {"--colormap", "magma"}});
                     }},
                    {"--density eq", [] {
                         renderE(10'000'000, {{"--density", "eq"}});
                     }}});
    if (wanted("lines"))
        perThreads("antialiased lines, 10^6 points", 1'000'000,
                   {{"--colormap viridis (width 1)",
                     [] {
                         renderE(1'000'000, {{"--colormap", "viridis"}});
                     }},
                    {"--color navy (width 1)",
                     [] {
                         renderE(1'000'000, {{"--color", "navy"}});
                     }},
                    {"--color navy --width 3", [] {
                         renderE(1'000'000, {{"--color", "navy"}, {"--width", "3"}});
                     }}});
    if (wanted("lines"))
        print("the stroke against Cairo's, 10^6 points:",
              {{"--color navy (width 1)",
                [] {
                    renderE(1'000'000, {{"--color", "navy"}});
                }},
               {"Cairo, one path stroked", [] { cairoStroke(1'000'000); }}},
              1'000'000);
    if (wanted("peer"))
        print("the peer: numpy and pycairo, 10^6 points, whole processes:",
              {{"volutra-render --colormap viridis",
                [] {
                    runProcess(VOLUTRA_RENDER, {"--preset", "e", "--points", "1000000", "--fit",
                                                "--colormap", "viridis", "-o", outputFile});
                }},
               {"bench/cairo_peer.py",
                [] {
                    runProcess("/usr/bin/python3", {VOLUTRA_CAIRO_PEER, E, "1000000", outputFile});
                }}},
              1'000'000, 3);
    std::printf("\n");
    for (const char *style : {"density", "colormap"}) {
        if (!wanted("poster"))
            break;
        std::vector<std::string> arguments = {"--preset",    "e",     "--points",
                                              "1000000",     "--fit", "--size",
                                              "40000x40000", "-o",    outputFile};
        if (std::string(style) == "density")
            arguments.insert(arguments.end(), {"--density", "log", "--colormap", "magma"});
        else
            arguments.insert(arguments.end(), {"--colormap", "viridis"});
        long memory = 0;
        const double time = seconds([&] { memory = runProcess(VOLUTRA_RENDER, arguments); });
        std::printf("poster, 40000 x 40000, 10^6 points, --%s: %.1f s, %ld KiB peak\n", style, time,
                    memory);
    }
    unlink(outputFile.c_str());
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
}
