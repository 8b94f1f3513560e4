/*
 * Fits curve coordinates to 32-bit pixel coordinates and sends a finished raster to its output.
 * pixelBoxFollowsModel tells whether a curve of N steps stays within range under a mapping, and
 * pixelBoxOf maps a box of curve points to pixels. writePng passes rows to the encoder and the
 * encoded bytes on to the file.
 */
#include "drawing.h"

#include "pngencoder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {
constexpr int RowsPerCheck = 64;
} // namespace

bool pixelBoxFollowsModel(const PixelMapping &mapping, std::int32_t N)
{
    // Every point lies within N unit steps of the first, at the origin, give or take their
    // sums' roundings.
    const double reach = double(N) * (1 + 0x1p-20) + 2;
    constexpr double Limit = 2147483647.0 - 2; // a rounding to spare
    return std::visit(
        [reach](const auto &map) {
            // Here a unit step is L pixels long, so the farthest pixel is L times the reach plus
            // the larger start coordinate. L = 1000 passes with N = 1,000,000 (about 1.0e9) and
            // fails with N = 3,000,000 (about 3.0e9).
            if constexpr (std::is_same_v<std::decay_t<decltype(map)>, curlicue::OriginMapping>)
                return std::abs(double(map.L)) * reach + std::max(std::abs(double(map.X0)),
                                                                   std::abs(double(map.Y0)))
                       < Limit;
            else // fitted into the picture, unless the curve is a point
                return std::isfinite(map.scale) && std::isfinite(map.offsetX)
                       && std::isfinite(map.offsetY) && map.scale * reach < Limit;
        },
        mapping);
}

curlicue::BoundingBox<std::int32_t> pixelBoxOf(const curlicue::BoundingBox<double> &model,
                                               const PixelMapping &mapping)
{
    curlicue::BoundingBox<std::int32_t> pixels;
    // An empty box has no corners worth mapping; the result stays as constructed.
    if (model.empty)
        return pixels;
    std::visit(
        [&](const auto &map) {
            // Two opposite corners are mapped and both added, so it doesn't matter which one a
            // mapping turns into the smaller.
            for (const curlicue::CurvePoint corner :
                 {curlicue::CurvePoint{model.minX, model.minY},
                  curlicue::CurvePoint{model.maxX, model.maxY}}) {
                std::int32_t x, y;
                map(corner, x, y);
                pixels.add(x, y);
            }
        },
        mapping);
    return pixels;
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
            // Progress advances as the encoder asks for a row, against the total of Height() rows
            // announced above; a null progress skips both.
            if (progress)
                progress->step();
            return picture.Row(y);
        },
        [&file](std::string_view bytes) { file.write(bytes); });
}
