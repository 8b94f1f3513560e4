#include "drawing.h"

#include "pngencoder.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double FitMargin = 10; // pixels
constexpr int RowsPerCheck = 64;
} // namespace

FitMapping fitMappingOf(const curlicue::BoundingBox<double> &box, std::int32_t width,
                        std::int32_t height)
{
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

output::OutputFile openOutput(const std::string &name)
{
    return name == "-" ? output::OutputFile::StandardOutput() : output::OutputFile(name);
}

void writePng(const curlicue::BitRaster &picture, output::OutputFile &file, ProgressBar *progress)
{
    if (progress)
        progress->phase("encoding", picture.Height(), RowsPerCheck);
    picture::WriteTwoColourPng(
        picture.Width(), picture.Height(), curlicue::White, curlicue::Red,
        [&](std::int32_t y) {
            if (progress)
                progress->step();
            return picture.Row(y);
        },
        [&file](std::string_view bytes) { file.write(bytes); });
}
