/*
 * Turns the segments of a curve into picture rows, strip by strip, for the styles other than the
 * plain one. A StyledRaster cuts its band into strips with a layer each; segments reach the layers
 * through add or visit, and row picks the strip that holds y and lets its layer compute the bytes
 * that the PixelLayout describes. Line and colour layers keep a pixel's open run apart from what
 * is already laid, so their row blends the two without changing the store. Density takes two
 * steps: the sums are measured first, then a scale built from the measures has to be handed to
 * row. After moveTo the curve has to be fed in again from its first segment.
 */
#include "core/style/styledraster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace style {

namespace {

constexpr Argb Opaque = 0xFF000000u;

// alpha has to be in 0 ... 255, as higher bits are shifted out; the mask keeps stray bits above
// the colour's 24 out of the alpha byte.
Argb argbOf(Rgb colour, int alpha)
{
    return Argb(alpha) << 24 | (colour & 0xFFFFFF);
}

// Clamped before scaling: a float sum a little over 1 would otherwise round to 256, which wraps to
// 0 when cast to a byte.
int channel(double value) // 0 ... 1 to 0 ... 255
{
    return Nearest(std::clamp(value, 0.0, 1.0) * 255);
}

// A map's colours as red, green and blue from 0 to 1.
std::array<std::array<float, 3>, 256> channelsOf(const std::array<Rgb, 256> &colours)
{
    std::array<std::array<float, 3>, 256> channels;
    for (std::size_t i = 0; i < colours.size(); ++i)
        channels[i] = {float(RedOf(colours[i])) / 255, float(GreenOf(colours[i])) / 255,
                       float(BlueOf(colours[i])) / 255};
    return channels;
}

// Colour at k / 255 of the way from background to colour.
Rgb between(Rgb background, Rgb colour, int k)
{
    // Exact at both ends: k = 0 gives from and k = 255 gives to. From 255 to 0 at k = 51 it is 255
    // * 204 / 255 = 204.
    const auto mix = [k](int from, int to) {
        return int(std::lround((from * (255 - k) + to * k) / 255.0));
    };
    return RgbOf(mix(RedOf(background), RedOf(colour)), mix(GreenOf(background), GreenOf(colour)),
                 mix(BlueOf(background), BlueOf(colour)));
}

// The 256 colours of a coverage from none to full.
std::vector<Argb> coveragePalette(const Style &style)
{
    std::vector<Argb> palette;
    // The index is the byte LineLayer::row writes. Without a background the colour stays the same
    // in every entry and only the alpha climbs with k.
    for (int k = 0; k < 256; ++k)
        palette.push_back(style.background ? Opaque | between(*style.background, style.colour, k)
                                           : argbOf(style.colour, k));
    return palette;
}

// Entry 0 is for pixels without a line and the levels follow from 1, so a level from
// DensityLayer::row is its own index. With a colormap the levels are opaque even on no background;
// entry 0 alone is then transparent.
std::vector<Argb> densityPalette(const Style &style)
{
    std::vector<Argb> palette{style.background ? Opaque | *style.background : 0};
    if (style.colormap) {
        const std::array<Rgb, 256> colours = ColormapColours(*style.colormap);
        for (int level = 1; level <= DensityLevels; ++level) {
            // With several cycles the levels run through the map that many times, instead of once
            // from end to end.
            const double position =
                CyclePosition(DensityScaleMap::position(level), style.colormap->cycles);
            palette.push_back(Opaque | colours[std::size_t(std::lround(position * 255))]);
        }
    } else {
        // Without a colormap, from the background up to the line's colour.
        for (int level = 1; level <= DensityLevels; ++level)
            palette.push_back(style.background
                                  ? Opaque | between(*style.background, style.colour, level)
                                  : argbOf(style.colour, level));
    }
    return palette;
}

} // namespace

// Rgba counts as transparent whatever its pixels hold. For a palette one entry below full alpha is
// enough, such as entry 0 of a density palette without a background.
bool PixelLayout::transparent() const
{
    if (kind != Kind::Palette)
        return kind == Kind::Rgba;
    return std::any_of(palette.begin(), palette.end(),
                       [](Argb colour) { return (colour >> 24) != 0xFF; });
}

PixelLayout LayoutOf(const Style &style)
{
    switch (KindOf(style)) {
    case StyleKind::Colourful:
        return {style.background ? PixelLayout::Kind::Rgb : PixelLayout::Kind::Rgba, {}};
    case StyleKind::Density:
        return {PixelLayout::Kind::Palette, densityPalette(style)};
    case StyleKind::Plain:
    case StyleKind::Lines:
        break;
    }
    return {PixelLayout::Kind::Palette, coveragePalette(style)};
}

std::uint64_t DrawingBytesPerPixel(StyleKind kind)
{
    switch (kind) {
    case StyleKind::Colourful:
        // layers_, runColour_ and the two stores of Runs: 16 + 1 + 4 + 4 = 25 bytes. The sums here
        // are written by hand, so they have to change along with the layers' stores.
        return 4 * sizeof(float) + sizeof(std::uint8_t) + sizeof(std::uint32_t) + sizeof(float);
    case StyleKind::Density:
        return sizeof(double);
    case StyleKind::Plain:
    case StyleKind::Lines:
        break;
    }
    return sizeof(float) + sizeof(std::uint32_t) + sizeof(float);
}

// picture_ is the whole picture, not the strip: add clips to it, so a segment is cut at the same
// points in every strip and its coverage does not depend on how the rows are divided.
LineLayer::LineLayer(const Style &style, std::int32_t width, std::int32_t height,
                     const PixelWindow &window)
    : BandLayer(style.width, width, window), picture_{0, 0, width, height}, laid_(band_.pixels()),
      runs_(band_.pixels())
{
}

void LineLayer::row(std::int32_t y, unsigned char *out) const
{
    // The coverage's level is its palette entry.
    const std::size_t from = band_.index(0, y), to = band_.index(0, y + 1);
    // The open run is laid over the earlier ones by the formula add uses when a run ends: 0.5 laid
    // and a run of 0.5 give 0.5 + 0.5 * 0.5 = 0.75, palette entry 191.
    for (std::size_t pixel = from; pixel < to; ++pixel)
        *out++ = std::uint8_t(
            channel(laid_[pixel] + (1 - laid_[pixel]) * double(runs_.coverage(pixel))));
}

void LineLayer::moveTo(const PixelWindow &window)
{
    // The range returned is in indices of the old window, and only rows drawn on are in it; the
    // rest of the store is still zero.
    const auto drawn = band_.moveTo(window);
    ClearPixels(laid_, drawn);
    runs_.clear(drawn);
    // The count restarts with the curve. For segment 0 a cleared pixel looks like a run that
    // continues, as both numbers are 0; joining its coverage of 0 gives the same as starting a
    // run.
    segment_ = 0;
}

// Without a colormap a default one is used, for one cycle. lastSegment_ is held at 0 for a curve
// of no segments, where segments - 1 would be negative.
ColourLayer::ColourLayer(const Style &style, std::int32_t width, std::int32_t height,
                         const PixelWindow &window, std::int64_t segments)
    : BandLayer(style.width, width, window), picture_{0, 0, width, height},
      background_(style.background),
      colours_(channelsOf(ColormapColours(style.colormap.value_or(Colormap{})))),
      cycles_(style.colormap ? style.colormap->cycles : 1),
      lastSegment_(double(std::max<std::int64_t>(segments - 1, 0))), layers_(4 * band_.pixels()),
      runColour_(band_.pixels()), runs_(band_.pixels())
{
}

void ColourLayer::moveTo(const PixelWindow &window)
{
    const auto drawn = band_.moveTo(window);
    ClearPixels(layers_, drawn, 4);
    ClearPixels(runColour_, drawn);
    runs_.clear(drawn);
    segment_ = 0;
    // Makes the next add look up its colour; otherwise the first segments would keep the colour of
    // the end of the curve.
    colourUntil_ = 0;
}

// The segment's colour, and how far it lasts. Through one cycle of the map the colour's index
// only grows with the segment, so the last segment of the colour is found by halving: a few
// hundred times a curve, instead of a division for every segment.
void ColourLayer::nextColour()
{
    const auto indexOf = [this](std::int64_t segment) {
        return ColourIndexAlong(double(segment), lastSegment_, cycles_);
    };
    const std::size_t index = indexOf(segment_);
    colour_ = std::uint8_t(index);
    if (cycles_ > 1) { // cycles wrap round: asked again at the next segment
        colourUntil_ = std::int64_t(segment_) + 1;
        return;
    }
    // same has the colour, and other is a segment without it or one past the end. If segments 0 to
    // 3 of 10 share it, other goes from 10 to 5, same to 2 and 3, then other to 4, which is the
    // answer.
    std::int64_t same = segment_, other = std::int64_t(lastSegment_) + 1;
    while (other - same > 1) {
        const std::int64_t middle = same + (other - same) / 2;
        (indexOf(middle) == index ? same : other) = middle;
    }
    colourUntil_ = other;
}

// A new strand passes: the run before it is laid under it.
void ColourLayer::startRun(std::size_t pixel, float covered)
{
    const float ended = runs_.start(pixel, segment_, covered);
    // Fetched before runColour_ is overwritten: it points into colours_, so it still gives the
    // ended run's colour afterwards.
    const float *colour = colours_[runColour_[pixel]].data();
    runColour_[pixel] = colour_;
    if (!(ended > 0))
        return;
    float *layer = &layers_[4 * pixel];
    // The store is premultiplied, so what lies there is only scaled down. Red at 0.5 under a blue
    // run of 0.5 becomes red 0.25, blue 0.5, alpha 0.75.
    const float keep = 1 - ended;
    layer[0] = layer[0] * keep + colour[0] * ended;
    layer[1] = layer[1] * keep + colour[1] * ended;
    layer[2] = layer[2] * keep + colour[2] * ended;
    layer[3] = layer[3] * keep + ended;
}

void ColourLayer::row(std::int32_t y, unsigned char *out) const
{
    const std::size_t from = band_.index(0, y), to = band_.index(0, y + 1);
    const double under[3] = {background_ ? RedOf(*background_) / 255.0 : 0,
                             background_ ? GreenOf(*background_) / 255.0 : 0,
                             background_ ? BlueOf(*background_) / 255.0 : 0};
    const int bytes = background_ ? 3 : 4;
    std::uint8_t empty[4] = {0, 0, 0, 0}; // a pixel no line passes: the background, or nothing
    for (int c = 0; c < 3; ++c)
        empty[c] = std::uint8_t(Nearest(under[c] * 255));
    for (std::size_t pixel = from; pixel < to; ++pixel, out += bytes) {
        const float *layer = &layers_[4 * pixel];
        const double run = runs_.coverage(pixel);
        // Both have to be zero: a pixel passed by a single run has nothing in layers_ yet, and its
        // line is in runs_ alone.
        if (layer[3] == 0 && run == 0) { // most of a picture
            std::memcpy(out, empty, std::size_t(bytes));
            continue;
        }
        const double alpha = layer[3] + (1 - layer[3]) * run;
        // The last run over what was laid before it.
        const float *top = colours_[runColour_[pixel]].data();
        double laid[3];
        for (int c = 0; c < 3; ++c)
            laid[c] = layer[c] * (1 - run) + double(top[c]) * run;
        // laid already carries its alpha, so the background is added for the uncovered share
        // without scaling laid again.
        if (background_) {
            for (int c = 0; c < 3; ++c)
                out[c] = std::uint8_t(channel(laid[c] + under[c] * (1 - alpha)));
            continue;
        }
        // Rgba rows are not premultiplied, hence the division: red 0.25 and blue 0.5 at alpha 0.75
        // are written as 85, 0, 170, 191. Testing the rounded opacity avoids dividing by zero and
        // leaves invisible pixels all zero.
        const int opacity = channel(alpha);
        for (int c = 0; c < 3; ++c)
            out[c] = std::uint8_t(opacity ? channel(laid[c] / alpha) : 0);
        out[3] = std::uint8_t(opacity);
    }
}

DensityLayer::DensityLayer(const Style &style, std::int32_t width, std::int32_t,
                           const PixelWindow &window)
    : BandLayer(style.width, width, window), pictureWidth_(width),
      scale_(style.density.value_or(DensityScale::Linear)), sums_(band_.pixels())
{
}

DensityMeasures DensityLayer::measures() const
{
    DensityMeasures measures(scale_ == DensityScale::Equalised);
    // Counted from the current window, since sums_ keeps the size of the first band when a later
    // one is shorter.
    const std::size_t pixels = band_.index(0, band_.window().bottom);
    for (std::size_t i = 0; i < pixels; ++i)
        measures.add(sums_[i]);
    return measures;
}

// The scale has to be the same for all bands, or equal sums would get different shades on either
// side of a band's edge.
void DensityLayer::row(std::int32_t y, const DensityScaleMap &scale, unsigned char *out) const
{
    const double *sums = &sums_[band_.index(0, y)];
    for (std::int32_t x = 0; x < pictureWidth_; ++x)
        out[x] = sums[x] > 0 ? scale.level(sums[x]) : 0; // most pixels have no line
}

// For 4 threads, 1000 rows give 1000 / 16 = 62, held to 32 strips; 100 rows give 6, and 10 rows
// give 0, raised to 1.
int StripsFor(std::int32_t rows, int threads)
{
    constexpr int StripsPerThread = 8;
    constexpr std::int32_t FewestRows = 16; // a stroke's few rows, many times over
    if (threads <= 1)
        return 1;
    return int(
        std::clamp<std::int64_t>(rows / FewestRows, 1, std::int64_t(threads) * StripsPerThread));
}

// Both divisions round up, and there may be fewer strips than asked for: 10 rows in 8 strips make
// strips of 2 rows, so 5 of them. strips_ is computed from stripRows_, which therefore has to be
// declared before it.
StyledRaster::StyledRaster(const Style &style, std::int32_t width, std::int32_t height,
                           std::int32_t top, std::int32_t rows, std::int64_t segments, int strips)
    : style_(style), width_(width), height_(height), window_{0, top, width, top + rows},
      layout_(LayoutOf(style)), segments_(segments),
      stripRows_(std::max<std::int32_t>(1, (rows + std::max(strips, 1) - 1) / std::max(strips, 1))),
      strips_((rows + stripRows_ - 1) / stripRows_)
{
    if (KindOf(style) == StyleKind::Plain)
        throw std::logic_error("the plain style draws one-bit pictures");
    layers_.reserve(std::size_t(std::max(strips_, 1)));
    // A band of no rows has strips_ 0 but still gets one layer, with an empty window.
    for (int strip = 0; strip < std::max(strips_, 1); ++strip) {
        const PixelWindow window = stripWindow(strip);
        switch (KindOf(style)) {
        case StyleKind::Colourful:
            layers_.emplace_back(std::in_place_type<ColourLayer>, style, width, height, window,
                                 segments);
            break;
        case StyleKind::Density:
            layers_.emplace_back(std::in_place_type<DensityLayer>, style, width, height, window);
            break;
        case StyleKind::Plain:
        case StyleKind::Lines:
            layers_.emplace_back(std::in_place_type<LineLayer>, style, width, height, window);
            break;
        }
    }
}

// Both ends are held to the band's bottom: with strips of 13 rows in rows 0 ... 39, strip 3 has
// row 39 alone and strip 4 is empty.
PixelWindow StyledRaster::stripWindow(int strip) const
{
    const std::int32_t top =
        std::min(window_.bottom, window_.top + std::int32_t(strip) * stripRows_);
    return {0, top, width_, std::min(window_.bottom, top + stripRows_)};
}

void StyledRaster::moveTo(std::int32_t top, std::int32_t rows)
{
    // Each strip as tall as before, or less: the last ones may be left empty.
    window_ = {0, top, width_, top + rows};
    // stripRows_ stays, because the layers' stores were sized by it; a band with more rows than
    // the first would need strips that have no layer.
    strips_ = (rows + stripRows_ - 1) / stripRows_;
    // Goes over all layers, not just strips_ of them, so that those left empty are cleared too and
    // start afresh if a later band uses them again.
    for (int strip = 0; strip < int(layers_.size()); ++strip)
        visit(strip, [&](auto &layer) { layer.moveTo(stripWindow(strip)); });
}

DensityMeasures StyledRaster::densityMeasures() const
{
    DensityMeasures measures(style_.density == DensityScale::Equalised);
    for (int strip = 0; strip < strips_; ++strip)
        if (const auto *density = std::get_if<DensityLayer>(&layers_[std::size_t(strip)]))
            measures.add(density->measures());
    return measures;
}

// Reads the sums as they stand, so it is to be called after the last segment has been added.
std::optional<DensityScaleMap> StyledRaster::ownScale() const
{
    if (!style_.density)
        return std::nullopt;
    return DensityScaleMap(*style_.density, densityMeasures());
}

void StyledRaster::row(std::int32_t y, unsigned char *out, const DensityScaleMap *scale) const
{
    // Works because every strip above the last holding rows has exactly stripRows_ rows: with top
    // 100 and 13 rows a strip, y = 130 is in strip 30 / 13 = 2. A y outside the band is not caught
    // here.
    const Layer &layer = layers_[std::size_t((y - window_.top) / stripRows_)];
    if (const auto *density = std::get_if<DensityLayer>(&layer)) {
        if (!scale)
            throw std::logic_error("a density picture's rows need its scale");
        return density->row(y, *scale, out);
    }
    if (const auto *colours = std::get_if<ColourLayer>(&layer))
        return colours->row(y, out);
    std::get<LineLayer>(layer).row(y, out);
}

void ArgbRow(const PixelLayout &layout, const unsigned char *row, std::int32_t width, Argb *out)
{
    switch (layout.kind) {
    case PixelLayout::Kind::Palette:
        // The row's bytes are used as indices unchecked, so the row has to come from a picture
        // with this same layout.
        for (std::int32_t x = 0; x < width; ++x)
            out[x] = layout.palette[row[x]];
        return;
    case PixelLayout::Kind::Rgb:
        for (std::int32_t x = 0; x < width; ++x, row += 3)
            out[x] = Opaque | RgbOf(row[0], row[1], row[2]);
        return;
    case PixelLayout::Kind::Rgba:
        for (std::int32_t x = 0; x < width; ++x, row += 4)
            out[x] = argbOf(RgbOf(row[0], row[1], row[2]), row[3]);
        return;
    }
}

} // namespace style
