// A style's pictures in at most 256 colours, for an animated GIF: one palette for every frame,
// known from the style before any frame is drawn. Pictures with a palette keep it; colour along
// the curve gets the background and 51 of the colormap's colours at five coverages each, every
// pixel taking the nearest. A GIF has no partial transparency: with no background, a pixel less
// than half covered is transparent, any other opaque.
#pragma once

#include "core/style/styledraster.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace style {

class IndexedColours {
public:
    explicit IndexedColours(const Style &style);

    const std::vector<Rgb> &palette() const { return palette_; } // 256 colours
    std::optional<int> transparentIndex() const { return transparent_; }
    // A row in the style's layout as indices into the palette.
    void indexRow(const unsigned char *row, std::int32_t width, unsigned char *out) const;

private:
    void buildNearest(int firstOpaque);

    PixelLayout layout_;
    std::vector<Rgb> palette_;
    std::optional<int> transparent_;
    std::vector<std::uint8_t> nearest_; // by 5-bit red, green and blue
};

} // namespace style
