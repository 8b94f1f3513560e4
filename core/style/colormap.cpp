#include "core/style/colormap.h"

#include "core/style/colormaptables.h"

#include <algorithm>
#include <cmath>

namespace style {

namespace {

constexpr std::string_view ReversedSuffix = "_r";

const ColormapEntry &entryOf(const Colormap &colormap)
{
    const auto entries = ColormapEntries();
    return entries[std::size_t(colormap.map) < entries.size() ? std::size_t(colormap.map) : 0];
}

int eightBits(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

} // namespace

std::optional<Colormap> ParseColormap(std::string_view text)
{
    Colormap colormap;
    if (text.size() > ReversedSuffix.size() && text.ends_with(ReversedSuffix)) {
        colormap.reversed = true;
        text.remove_suffix(ReversedSuffix.size());
    }
    if (text == "gray")
        text = "grey";
    const auto entries = ColormapEntries();
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (text == entries[row].name) {
            colormap.map = int(row);
            return colormap;
        }
    return std::nullopt;
}

std::string ColormapText(const Colormap &colormap)
{
    return std::string(entryOf(colormap).name)
           + (colormap.reversed ? std::string(ReversedSuffix) : std::string());
}

const std::vector<std::string> &ColormapNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ColormapEntry &entry : ColormapEntries())
            all.emplace_back(entry.name);
        return all;
    }();
    return names;
}

std::array<Rgb, 256> ColormapColours(const Colormap &colormap)
{
    const ColormapTable *table = entryOf(colormap).table;
    std::array<Rgb, 256> colours;
    for (int i = 0; i < 256; ++i) {
        const int k = colormap.reversed ? 255 - i : i;
        colours[std::size_t(i)] = table ? RgbOf(eightBits((*table)[std::size_t(k)][0]),
                                                eightBits((*table)[std::size_t(k)][1]),
                                                eightBits((*table)[std::size_t(k)][2]))
                                        : RgbOf(k, k, k);
    }
    return colours;
}

} // namespace style
