/*
 * Fixes a palette from the style alone, then turns drawn rows into indices into it. The
 * constructor keeps a layout's own palette, or blends colormap samples over the background, or,
 * with no background, puts a transparent entry before the colormap's colours. The last two cases
 * also fill a table of nearest entries, so that indexRow needs one lookup a pixel; the first
 * leaves that table empty and works from the layout's palette.
 */
#include "core/style/indexedcolours.h"

#include <cmath>
#include <limits>

namespace style {

namespace {
// 51 samples at 5 coverages and the background make 256 entries, as many as a byte can index; more
// would not fit the entries of nearest_.
constexpr int Samples = 51;  // colormap colours
constexpr int Coverages = 5; // of each, over the background
constexpr int HalfCovered = 128;

int alphaOf(Argb colour)
{
    return int(colour >> 24);
}

// Drops the low three bits of each channel, which must be 0 to 255, and packs the rest into 15
// bits: 255, 0, 8 gives 31 << 10 | 0 | 1 = 31745.
std::size_t cell(int red, int green, int blue)
{
    return std::size_t((red >> 3) << 10 | (green >> 3) << 5 | (blue >> 3));
}
} // namespace

IndexedColours::IndexedColours(const Style &style) : layout_(LayoutOf(style))
{
    if (layout_.kind == PixelLayout::Kind::Palette) {
        for (const Argb colour : layout_.palette)
            palette_.push_back(colour & 0xFFFFFF);
        // Entry 0 is the background: no coverage, or no density.
        if (layout_.transparent())
            transparent_ = 0;
        return;
    }
    const std::array<Rgb, 256> colours = ColormapColours(style.colormap.value_or(Colormap{}));
    if (style.background) {
        palette_.push_back(*style.background);
        for (int sample = 0; sample < Samples; ++sample) {
            // Whole-number division spreads the samples over the map with both ends included:
            // sample 1 takes colour 5, sample 50 colour 255.
            const Rgb colour = colours[std::size_t(sample * 255 / (Samples - 1))];
            for (int coverage = 1; coverage <= Coverages; ++coverage) {
                const auto mix = [coverage](int from, int to) {
                    // From 255 to 0 at coverage 1 gives 255 - 51 = 204; coverage 5 gives the
                    // colour itself. Coverage 0 would only repeat the background.
                    return int(std::lround(from + (to - from) * double(coverage) / Coverages));
                };
                palette_.push_back(RgbOf(mix(RedOf(*style.background), RedOf(colour)),
                                         mix(GreenOf(*style.background), GreenOf(colour)),
                                         mix(BlueOf(*style.background), BlueOf(colour))));
            }
        }
        buildNearest(0);
    } else {
        palette_.push_back(0);
        transparent_ = 0;
        // Entries 1 to 255 step through the map's 256 colours, from colour 0 at k = 1 to colour
        // 255 at k = 255.
        for (int k = 1; k < 256; ++k)
            palette_.push_back(colours[std::size_t(std::lround((k - 1) * 255.0 / 254))]);
        // Entry 0 is left out of the search: its black stands for transparency, and a dark opaque
        // pixel matched to it would vanish.
        buildNearest(1);
    }
}

void IndexedColours::buildNearest(int firstOpaque)
{
    nearest_.resize(std::size_t(1) << 15);
    for (int red = 0; red < 32; ++red)
        for (int green = 0; green < 32; ++green)
            for (int blue = 0; blue < 32; ++blue) {
                // The cell's centre against every colour.
                const int r = red << 3 | 4, g = green << 3 | 4, b = blue << 3 | 4;
                int best = firstOpaque;
                int bestDistance = std::numeric_limits<int>::max();
                for (int i = firstOpaque; i < int(palette_.size()); ++i) {
                    const int dr = r - RedOf(palette_[std::size_t(i)]);
                    const int dg = g - GreenOf(palette_[std::size_t(i)]);
                    const int db = b - BlueOf(palette_[std::size_t(i)]);
                    const int distance = dr * dr + dg * dg + db * db;
                    // On a tie the lower index stays, so the table depends only on the palette's
                    // order.
                    if (distance < bestDistance) {
                        bestDistance = distance;
                        best = i;
                    }
                }
                nearest_[cell(r, g, b)] = std::uint8_t(best);
            }
}

void IndexedColours::indexRow(const unsigned char *row, std::int32_t width,
                              unsigned char *out) const
{
    switch (layout_.kind) {
    case PixelLayout::Kind::Palette:
        for (std::int32_t x = 0; x < width; ++x)
            out[x] = transparent_ && alphaOf(layout_.palette[row[x]]) < HalfCovered ? 0 : row[x];
        return;
    case PixelLayout::Kind::Rgb:
        for (std::int32_t x = 0; x < width; ++x, row += 3)
            out[x] = nearest_[cell(row[0], row[1], row[2])];
        return;
    case PixelLayout::Kind::Rgba:
        for (std::int32_t x = 0; x < width; ++x, row += 4)
            out[x] = row[3] < HalfCovered ? 0 : nearest_[cell(row[0], row[1], row[2])];
        return;
    }
}

} // namespace style
