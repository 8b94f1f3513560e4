#include "core/drawing.h"

#include "core/picture/pngencoder.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {
constexpr int RowsPerCheck = 64;
} // namespace

// The window's mapping is a fit's with the line length as the scale and the origin as the
// offsets, to the bit.
ScaleMapping asFit(const PixelMapping &mapping)
{
    return std::visit(
        [](const auto &map) {
            if constexpr (std::is_same_v<std::decay_t<decltype(map)>, curlicue::OriginMapping>)
                return ScaleMapping{double(map.L), double(map.X0), double(map.Y0)};
            else
                return map;
        },
        mapping);
}

bool pixelBoxFollowsModel(const PixelMapping &mapping, std::int32_t N)
{
    return curlicue::PixelBoxFollowsModel(asFit(mapping), N);
}

curlicue::BoundingBox<std::int64_t> pixelBoxOf(const curlicue::BoundingBox<double> &model,
                                               const PixelMapping &mapping)
{
    return curlicue::PixelBoxOf(model, asFit(mapping));
}

output::OutputFile openOutput(const RenderOptions &options, const std::string &name)
{
    if (options.countOutput)
        return output::OutputFile::Counter();
    if (name == "-")
        return output::OutputFile::StandardOutput();
    return output::OutputFile(name, options.failWithoutReader
                                        ? output::OutputFile::SpecialFiles::DontWait
                                        : output::OutputFile::SpecialFiles::Wait);
}

void writePng(const curlicue::BitRaster &picture, output::OutputFile &file, Progress *progress)
{
    if (progress)
        progress->phase(Phase::Encoding, picture.Height(), RowsPerCheck);
    picture::WriteTwoColourPng(
        picture.Width(), picture.Height(), curlicue::White, curlicue::Red,
        [&](std::int32_t y) {
            if (progress)
                progress->step();
            return picture.Row(y);
        },
        [&file](std::string_view bytes) { file.write(bytes); });
}
