#include "renderer.h"

#include "boundingbox.h"
#include "curvestatistics.h"
#include "drawcommand.h"
#include "lineoutputs.h"
#include "picturefile.h"
#include "progressbar.h"
#include "rastersurface.h"
#include "statsreport.h"
#include "textdrawview.h"

#include <QImage>
#include <QSaveFile>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>

using namespace curlicue;

namespace {

constexpr double FitMargin = 10; // pixels

// Model to pixels: the window's mapping at an origin, or a real-valued scale for --fit.
struct Mapping {
    bool fit = false;
    std::int32_t L = 1, X0 = 0, Y0 = 0;
    double scale = 1, offsetX = 0, offsetY = 0;

    void operator()(CurvePoint p, std::int32_t &X, std::int32_t &Y) const
    {
        if (!fit) {
            ToPixel(p, L, X0, Y0, X, Y);
            return;
        }
        X = PixelCoordinate(scale * p.x + offsetX);
        Y = PixelCoordinate(offsetY - scale * p.y);
    }
};

// The first pass of --fit: the curve's extent, computed exactly as the drawing pass will.
Mapping fitMapping(const DrawRequest &request, std::int32_t width, std::int32_t height)
{
    BoundingBox<double> box;
    CurlicueGenerator generator(request.S, request.N);
    CurvePoint a, b;
    while (generator.Next(a, b)) {
        box.add(a.x, a.y);
        box.add(b.x, b.y);
    }
    Mapping mapping;
    mapping.fit = true;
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

// Where the lines go: a picture, a vector drawing, a list, or nowhere. The file is written
// under a temporary name and renamed into place by commit.
class Outputs {
public:
    Outputs(const RenderOptions &options)
    {
        if (!options.output)
            return;
        file_ = std::make_unique<QSaveFile>(QString::fromStdString(*options.output));
        if (!file_->open(QIODevice::WriteOnly))
            fail();
        switch (options.outputKind) {
        case OutputKind::Png:
            image_ = QImage(options.width, options.height, QImage::Format_RGB32);
            if (image_.isNull())
                throw std::runtime_error("Not enough memory for a " + std::to_string(options.width)
                                         + "x" + std::to_string(options.height) + " picture");
            raster_.emplace(reinterpret_cast<std::uint32_t *>(image_.bits()), image_.width(),
                            image_.height(), image_.bytesPerLine() / 4);
            raster_->Prepare();
            break;
        case OutputKind::Svg:
            svg_.emplace(file_.get(), options.width, options.height);
            break;
        case OutputKind::Csv:
            csv_.emplace(file_.get());
            break;
        }
    }

    void DrawLine(const PixelLine &line)
    {
        if (raster_)
            raster_->DrawLine(line);
        else if (svg_)
            svg_->DrawLine(line);
        else if (csv_)
            csv_->DrawLine(line);
    }

    void commit()
    {
        if (!file_)
            return;
        if (svg_)
            svg_->finish();
        if (csv_)
            csv_->finish();
        if (raster_ && !writePng(image_, file_.get()))
            fail();
        if (!file_->commit())
            fail();
    }

private:
    [[noreturn]] void fail()
    {
        throw std::runtime_error("Unable to write file \"" + file_->fileName().toStdString()
                                 + "\": " + file_->errorString().toStdString());
    }

    std::unique_ptr<QSaveFile> file_;
    QImage image_;
    std::optional<RasterSurface> raster_;
    std::optional<SvgWriter> svg_;
    std::optional<CsvWriter> csv_;
};

std::string presetText(int preset, const NumberFormat &format)
{
    // The user entry starts from the text the window shows at start-up, pi's.
    const Preset &shown = PresetTable[preset == UserPresetIndex ? 0 : preset];
    return FormatPresetValue(*shown.value, format);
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

    Mapping mapping;
    if (options.fit) {
        mapping = fitMapping(*request, options.width, options.height);
    } else {
        const Origin origin = options.origin
                                  ? Origin{options.origin->first, options.origin->second}
                                  : DefaultOrigin(options.preset, options.width, options.height);
        mapping.L = request->L;
        mapping.X0 = origin.x;
        mapping.Y0 = origin.y;
    }

    Outputs outputs(options);
    CurveStatistics statistics;
    BoundingBox<std::int32_t> pixelBox;
    ProgressBar progress(request->N);
    CurlicueGenerator generator(request->S, request->N);
    CurvePoint a, b;
    PixelLine line{};
    for (bool first = true; generator.Next(a, b); first = false) {
        // Each segment starts at the previous end, to the bit: only the new end needs mapping.
        if (first)
            mapping(a, line.X2, line.Y2);
        line.X1 = line.X2;
        line.Y1 = line.Y2;
        mapping(b, line.X2, line.Y2);
        if (options.stats) {
            statistics.add(a, b);
            pixelBox.add(line.X1, line.Y1);
            pixelBox.add(line.X2, line.Y2);
        }
        outputs.DrawLine(line);
        progress.step();
    }
    outputs.commit();
    return options.stats ? statisticsReport(statistics.result(), pixelBox) : std::string();
}
