#include "renderer.h"

#include "boundingbox.h"
#include "curvestatistics.h"
#include "drawcommand.h"
#include "lineoutputs.h"
#include "pngencoder.h"
#include "progressbar.h"
#include "rastersurface.h"
#include "statsreport.h"
#include "textdrawview.h"

#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

using namespace curlicue;

namespace {

constexpr double FitMargin = 10; // pixels

// The window's mapping: line length and origin.
struct OriginMapping {
    std::int32_t L, X0, Y0;
    void operator()(CurvePoint p, std::int32_t &X, std::int32_t &Y) const
    {
        ToPixel(p, L, X0, Y0, X, Y);
    }
};

// --fit: a real-valued scale and offset.
struct FitMapping {
    double scale = 1, offsetX = 0, offsetY = 0;
    void operator()(CurvePoint p, std::int32_t &X, std::int32_t &Y) const
    {
        X = PixelCoordinate(scale * p.x + offsetX);
        Y = PixelCoordinate(offsetY - scale * p.y);
    }
};

// The first pass of --fit: the curve's extent, computed exactly as the drawing pass will.
FitMapping fitMapping(const DrawRequest &request, std::int32_t width, std::int32_t height)
{
    BoundingBox<double> box;
    CurlicueGenerator generator(request.S, request.N);
    CurvePoint a, b;
    while (generator.Next(a, b)) {
        if (box.empty) // every later segment starts where the previous one ended
            box.add(a.x, a.y);
        box.add(b.x, b.y);
    }
    FitMapping mapping;
    if (box.empty)
        return mapping;
    const double margin = std::min({FitMargin, (width - 1) / 4.0, (height - 1) / 4.0});
    const double extentX = box.maxX - box.minX, extentY = box.maxY - box.minY;
    const double scaleX = extentX > 0 ? (width - 1 - 2 * margin) / extentX : HUGE_VAL;
    const double scaleY = extentY > 0 ? (height - 1 - 2 * margin) / extentY : HUGE_VAL;
    mapping.scale = std::min(scaleX, scaleY);
    mapping.offsetX = (width - 1) / 2.0 - mapping.scale * ((box.minX + box.maxX) / 2);
    mapping.offsetY = (height - 1) / 2.0 + mapping.scale * ((box.minY + box.maxY) / 2);
    return mapping;
}

// The drawing pass: every segment with its pixel line to the consumer. The loop is built once
// for each kind of mapping and consumer, so that no per-segment choice remains in it.
template <typename Mapping, typename Consumer>
void drawPass(const DrawRequest &request, const Mapping &map, Consumer &&consume,
              ProgressBar &progress)
{
    CurlicueGenerator generator(request.S, request.N);
    CurvePoint a, b;
    if (!generator.Next(a, b))
        return;
    PixelLine line;
    map(a, line.X1, line.Y1);
    map(b, line.X2, line.Y2);
    for (;;) {
        consume(a, b, line);
        progress.step();
        if (!generator.Next(a, b))
            return;
        // Each segment starts at the previous end, to the bit: only the new end needs mapping.
        line.X1 = line.X2;
        line.Y1 = line.Y2;
        map(b, line.X2, line.Y2);
    }
}

// The output file, written under a temporary name and renamed into place by commit.
class OutputFile {
public:
    explicit OutputFile(const std::string &name) : file_(QString::fromStdString(name))
    {
        if (!file_.open(QIODevice::WriteOnly))
            fail();
    }
    QSaveFile *device() { return &file_; }
    void write(const std::string &bytes)
    {
        if (file_.write(bytes.data(), qint64(bytes.size())) != qint64(bytes.size()))
            fail();
    }
    void commit()
    {
        if (!file_.commit())
            fail();
    }
    [[noreturn]] void fail()
    {
        throw std::runtime_error("Unable to write file \"" + file_.fileName().toStdString()
                                 + "\": " + file_.errorString().toStdString());
    }

private:
    QSaveFile file_;
};

// Left uninitialised: the surface's preparation whitens it, touching each page once.
std::unique_ptr<std::uint32_t[]> pictureBuffer(std::int32_t width, std::int32_t height)
{
    std::unique_ptr<std::uint32_t[]> pixels(
        new (std::nothrow) std::uint32_t[std::size_t(width) * std::size_t(height)]);
    if (!pixels)
        throw std::runtime_error("Not enough memory for a " + std::to_string(width) + "x"
                                 + std::to_string(height) + " picture");
    return pixels;
}

std::string presetText(int preset, const NumberFormat &format)
{
    // The user entry starts from the text the window shows at start-up, pi's.
    const Preset &shown = PresetTable[preset == UserPresetIndex ? 0 : preset];
    return FormatPresetValue(*shown.value, format);
}

struct Measurement {
    CurveStatistics statistics;
    BoundingBox<std::int32_t> pixels;
};

// Runs the drawing pass into the output the options name, measuring on the way when asked.
template <typename Mapping>
void drawInto(const RenderOptions &options, const DrawRequest &request, const Mapping &map,
              Measurement *measurement)
{
    ProgressBar progress(request.N);
    const auto pass = [&](auto &&draw) {
        if (!measurement)
            return drawPass(request, map, draw, progress);
        drawPass(
            request, map,
            [&](CurvePoint a, CurvePoint b, const PixelLine &line) {
                measurement->statistics.add(a, b);
                measurement->pixels.add(line.X1, line.Y1);
                measurement->pixels.add(line.X2, line.Y2);
                draw(a, b, line);
            },
            progress);
    };
    if (!options.output)
        return pass([](CurvePoint, CurvePoint, const PixelLine &) {});

    OutputFile file(*options.output);
    switch (options.outputKind) {
    case OutputKind::Png: {
        const auto pixels = pictureBuffer(options.width, options.height);
        RasterSurface surface(pixels.get(), options.width, options.height, options.width);
        surface.Prepare();
        pass([&](CurvePoint, CurvePoint, const PixelLine &line) { surface.DrawLine(line); });
        file.write(picture::EncodePng(pixels.get(), options.width, options.height, options.width));
        break;
    }
    case OutputKind::Svg: {
        SvgWriter svg(file.device(), options.width, options.height);
        pass([&](CurvePoint, CurvePoint, const PixelLine &line) { svg.DrawLine(line); });
        svg.finish();
        break;
    }
    case OutputKind::Csv: {
        CsvWriter csv(file.device());
        pass([&](CurvePoint, CurvePoint, const PixelLine &line) { csv.DrawLine(line); });
        csv.finish();
        break;
    }
    }
    file.commit();
}

} // namespace

std::string render(const RenderOptions &options, const NumberFormat &format)
{
    TextDrawView view;
    view.preset = options.preset;
    view.s = options.s ? *options.s : presetText(options.preset, format);
    view.points = options.points;
    view.length = options.length;
    const std::optional<DrawRequest> request = ReadDrawRequest(view, format);
    if (!request)
        throw std::runtime_error(view.inputErrors.front());

    std::optional<Measurement> measurement;
    if (options.stats)
        measurement.emplace();
    Measurement *measure = measurement ? &*measurement : nullptr;
    if (options.fit) {
        drawInto(options, *request, fitMapping(*request, options.width, options.height), measure);
    } else {
        const Origin origin = options.origin
                                  ? Origin{options.origin->first, options.origin->second}
                                  : DefaultOrigin(options.preset, options.width, options.height);
        drawInto(options, *request, OriginMapping{request->L, origin.x, origin.y}, measure);
    }
    return measurement ? statisticsReport(measurement->statistics.result(), measurement->pixels)
                       : std::string();
}
