// A styled picture in memory, or a band of its rows: the curve's segments come in one after
// another, in pixel coordinates, and the picture's rows go out as a file stores them. Lines lay
// their coverage over what is there, in the curve's order: a run of consecutive segments across
// a pixel covers it as one stroke does (their union, the greatest coverage among them), so that
// the joints of a polyline do not darken, while strands of the curve that cross lay one over the
// other. Each kind of style keeps what it needs a pixel:
//   lines            the coverage laid, and the run that last passed (12 bytes)
//   colour along     the colour laid, premultiplied (4 floats), and the run with its colour
//                    (9 bytes)
//   density          the line's area summed, a double
#pragma once

#include "core/style/colormap.h"
#include "core/style/coverage.h"
#include "core/style/density.h"
#include "core/style/style.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace style {

// 0xAARRGGBB.
using Argb = std::uint32_t;

// How a picture's rows are stored: 8-bit indices into a palette of at most 256 colours, or 8-bit
// red, green, blue (and alpha).
struct PixelLayout {
    enum class Kind { Palette, Rgb, Rgba };
    Kind kind = Kind::Palette;
    std::vector<Argb> palette;
    int bytesPerPixel() const { return kind == Kind::Palette ? 1 : kind == Kind::Rgb ? 3 : 4; }
    bool transparent() const;
};

// The layout a style's pictures have, whatever the curve: a palette for lines of one colour (the
// coverage's 256 levels between the background and the colour) and for density (the background
// and 255 levels), red, green and blue (with alpha on no background) for colour along the curve.
PixelLayout LayoutOf(const Style &style);

// The bytes each kind keeps a pixel while drawing.
std::uint64_t DrawingBytesPerPixel(StyleKind kind);

// Where a layer's rows are in the picture, and which of them it has drawn on: a layer moved to
// the next band of a picture clears only those.
class Band {
public:
    Band(std::int32_t pictureWidth, const PixelWindow &window)
        : pictureWidth_(pictureWidth), window_(window)
    {
    }
    const PixelWindow &window() const { return window_; }
    std::size_t pixels() const { return index(0, window_.bottom); }
    std::size_t index(std::int32_t x, std::int32_t y) const
    {
        return std::size_t(y - window_.top) * std::size_t(pictureWidth_) + std::size_t(x);
    }
    std::size_t touch(std::int32_t x, std::int32_t y)
    {
        touchedTop_ = std::min(touchedTop_, y);
        touchedBottom_ = std::max(touchedBottom_, y);
        return index(x, y);
    }
    // Takes the window (of at most as many rows); returns the pixels drawn on before, first
    // and past the last, for the layer to clear.
    std::pair<std::size_t, std::size_t> moveTo(const PixelWindow &window)
    {
        std::pair<std::size_t, std::size_t> drawn{0, 0};
        if (touchedTop_ <= touchedBottom_)
            drawn = {index(0, touchedTop_), index(0, touchedBottom_ + 1)};
        window_ = window;
        touchedTop_ = window.bottom;
        touchedBottom_ = window.top - 1;
        return drawn;
    }

private:
    std::int32_t pictureWidth_;
    PixelWindow window_;
    std::int32_t touchedTop_ = window_.bottom;
    std::int32_t touchedBottom_ = window_.top - 1;
};

// Clears values per pixel of each pixel in [drawn.first, drawn.second) of the store.
template <typename Store>
void ClearPixels(Store &store, std::pair<std::size_t, std::size_t> drawn, std::size_t values = 1)
{
    std::fill(store.begin() + std::ptrdiff_t(drawn.first * values),
              store.begin() + std::ptrdiff_t(drawn.second * values), typename Store::value_type{});
}

// What every layer keeps: its line's width and its band of the picture.
class BandLayer {
public:
    // Segments known to miss the window.
    void skip(std::int64_t) {}
    bool misses(const PointsBox &box) const { return MissesWindow(box, width_, band_.window()); }

protected:
    BandLayer(double width, std::int32_t pictureWidth, const PixelWindow &window)
        : width_(width), band_(pictureWidth, window)
    {
    }
    double width_;
    Band band_;
};

// The run of consecutive segments that passed each pixel last: the last of them, and the
// run's coverage (the greatest of theirs). Lines lay a run's coverage once the run has ended,
// when a later strand of the curve comes by, or when the picture is read.
class Runs {
public:
    explicit Runs(std::size_t pixels) : last_(pixels), coverage_(pixels) {}
    // Whether the segment (counted from 0) continues the pixel's run: the one before passed.
    bool continues(std::size_t pixel, std::uint32_t segment) const
    {
        return last_[pixel] == segment;
    }
    void join(std::size_t pixel, std::uint32_t segment, float covered)
    {
        last_[pixel] = segment + 1;
        coverage_[pixel] = std::max(coverage_[pixel], covered);
    }
    // Starts a new run; returns the coverage of the run it ends.
    float start(std::size_t pixel, std::uint32_t segment, float covered)
    {
        last_[pixel] = segment + 1;
        return std::exchange(coverage_[pixel], covered);
    }
    float coverage(std::size_t pixel) const { return coverage_[pixel]; }
    void clear(std::pair<std::size_t, std::size_t> drawn)
    {
        ClearPixels(last_, drawn);
        ClearPixels(coverage_, drawn);
    }

private:
    std::vector<std::uint32_t> last_; // counted from 1, 0 for none
    std::vector<float> coverage_;
};

class LineLayer : public BandLayer {
public:
    LineLayer(const Style &style, std::int32_t width, std::int32_t height,
              const PixelWindow &window);
    void add(PixelPoint a, PixelPoint b)
    {
        if (ClipToPicture(a, b, width_ + 2, picture_))
            StrokeSegment(a, b, width_, band_.window(),
                          [this](std::int32_t x, std::int32_t y, float covered) {
                              const std::size_t pixel = band_.touch(x, y);
                              if (runs_.continues(pixel, segment_)) {
                                  runs_.join(pixel, segment_, covered);
                              } else {
                                  const float ended = runs_.start(pixel, segment_, covered);
                                  laid_[pixel] += (1 - laid_[pixel]) * ended;
                              }
                          });
        ++segment_;
    }
    void row(std::int32_t y, unsigned char *out) const;
    void moveTo(const PixelWindow &window);
    void skip(std::int64_t segments) { segment_ += std::uint32_t(segments); }

private:
    PixelWindow picture_;
    std::uint32_t segment_ = 0;
    std::vector<float> laid_; // the coverage of the runs before the last
    Runs runs_;
};

class ColourLayer : public BandLayer {
public:
    ColourLayer(const Style &style, std::int32_t width, std::int32_t height,
                const PixelWindow &window, std::int64_t segments);
    void add(PixelPoint a, PixelPoint b)
    {
        if (segment_ >= colourUntil_)
            nextColour();
        if (ClipToPicture(a, b, width_ + 2, picture_))
            StrokeSegment(a, b, width_, band_.window(),
                          [this](std::int32_t x, std::int32_t y, float covered) {
                              const std::size_t pixel = band_.touch(x, y);
                              if (!runs_.continues(pixel, segment_))
                                  return startRun(pixel, covered);
                              // The run takes the colour of its latest segment: they differ by
                              // a step of the map.
                              runs_.join(pixel, segment_, covered);
                              runColour_[pixel] = colour_;
                          });
        ++segment_;
    }
    void row(std::int32_t y, unsigned char *out) const;
    void moveTo(const PixelWindow &window);
    void skip(std::int64_t segments) { segment_ += std::uint32_t(segments); }

private:
    void startRun(std::size_t pixel, float covered);
    void nextColour();

    PixelWindow picture_;
    std::optional<Rgb> background_;
    std::array<std::array<float, 3>, 256> colours_; // red, green, blue, 0 ... 1
    int cycles_;
    double lastSegment_; // segments - 1, for the position along the curve
    std::uint32_t segment_ = 0;
    std::uint8_t colour_ = 0;      // the segment's, an index into colours_
    std::int64_t colourUntil_ = 0; // the first segment past segment_ that may have another colour
    std::vector<float> layers_;    // the runs before the last: red, green, blue premultiplied
                                   // by alpha, and alpha
    std::vector<std::uint8_t> runColour_; // the last run's colour: its last segment's
    Runs runs_;
};

class DensityLayer : public BandLayer {
public:
    DensityLayer(const Style &style, std::int32_t width, std::int32_t height,
                 const PixelWindow &window);
    void add(PixelPoint a, PixelPoint b)
    {
        SpreadSegment(a, b, width_, band_.window(),
                      [this](std::int32_t x, std::int32_t y, double area) {
                          sums_[band_.touch(x, y)] += area;
                      });
    }
    DensityMeasures measures() const;
    // The picture's levels need the measures of every band.
    void row(std::int32_t y, const DensityScaleMap &scale, unsigned char *out) const;
    double value(std::int32_t x, std::int32_t y) const { return sums_[band_.index(x, y)]; }
    void moveTo(const PixelWindow &window) { ClearPixels(sums_, band_.moveTo(window)); }

private:
    std::int32_t pictureWidth_;
    DensityScale scale_;
    std::vector<double> sums_;
};

// Strips of a raster's rows, each drawn on a core of its own: enough for threads to share the
// work out evenly (a curve seldom covers all rows alike), few enough that a segment seldom
// crosses from one into the next. One for a single thread.
int StripsFor(std::int32_t rows, int threads);

// Rows top ... top + rows - 1 of a width x height picture of a curve of the given number of
// segments, in a style other than the plain one, kept as strips of rows that are drawn apart:
// each strip sees every segment, in the curve's order, and so gets the values of a picture
// drawn whole. Throws std::bad_alloc when its memory cannot be had.
class StyledRaster {
public:
    using Layer = std::variant<LineLayer, ColourLayer, DensityLayer>;

    StyledRaster(const Style &style, std::int32_t width, std::int32_t height, std::int32_t top,
                 std::int32_t rows, std::int64_t segments, int strips = 1);

    const Style &style() const { return style_; }
    std::int32_t width() const { return width_; }
    std::int32_t height() const { return height_; }
    std::int32_t top() const { return window_.top; }
    std::int32_t bottom() const { return window_.bottom; }
    const PixelLayout &layout() const { return layout_; }
    std::int64_t segments() const { return segments_; }

    // The strips that hold rows now, top to bottom.
    int strips() const { return strips_; }
    // A strip's layer itself, for a loop that adds many segments: visit(strip, f) calls f(layer).
    template <typename Visitor>
    void visit(int strip, Visitor &&visitor)
    {
        std::visit(visitor, layers_[std::size_t(strip)]);
    }
    void add(PixelPoint a, PixelPoint b)
    {
        for (int strip = 0; strip < strips_; ++strip)
            visit(strip, [&](auto &layer) { layer.add(a, b); });
    }

    // The same rows of a picture of the same curve, for the next band (of as many rows or
    // fewer): what was drawn is cleared, and the curve is drawn again.
    void moveTo(std::int32_t top, std::int32_t rows);

    // Density only: what the levels of this band need.
    DensityMeasures densityMeasures() const;
    // Row y (top <= y < bottom) in the layout; density needs the scale of the whole picture
    // (from the measures of all its bands), nothing else does.
    void row(std::int32_t y, unsigned char *out, const DensityScaleMap *scale = nullptr) const;
    // The scale of a picture drawn whole in this raster.
    std::optional<DensityScaleMap> ownScale() const;

private:
    PixelWindow stripWindow(int strip) const;

    Style style_;
    std::int32_t width_, height_;
    PixelWindow window_;
    PixelLayout layout_;
    std::int64_t segments_;
    std::int32_t stripRows_; // every strip's but the last's
    int strips_;
    std::vector<Layer> layers_; // one a strip, as many as the first band had
};

// A row in the layout as 0xAARRGGBB colours (not premultiplied), for a screen.
void ArgbRow(const PixelLayout &layout, const unsigned char *row, std::int32_t width, Argb *out);

} // namespace style
