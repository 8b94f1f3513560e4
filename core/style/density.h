// Density shading's scales: how much line passes through a pixel, mapped to one of 255 levels
// of colour (level 0 is the background, where no line passes) on a linear, logarithmic or
// histogram-equalised scale over the whole picture.
#pragma once

#include "core/style/style.h"

#include <array>
#include <cstdint>

namespace style {

// What the scales need to know of a picture's values: the greatest, and for equalising how
// many pixels have values in each slice of a logarithmic axis (eight slices an octave). Pictures
// drawn in bands add up their bands' measures.
class DensityMeasures {
public:
    static constexpr int SlicesPerOctave = 8;
    static constexpr int LowestOctave = -64;
    static constexpr int Slices = 128 * SlicesPerOctave;

    explicit DensityMeasures(bool slices = true) : slicing_(slices) {}
    void add(double value)
    {
        if (!(value > 0))
            return;
        if (value > greatest_)
            greatest_ = value;
        ++lined_;
        if (slicing_)
            ++slices_[std::size_t(slice(value))];
    }
    void add(const DensityMeasures &other);

    double greatest() const { return greatest_; }
    std::uint64_t linedPixels() const { return lined_; }
    std::uint64_t inSlice(int slice) const { return slices_[std::size_t(slice)]; }
    // Where a value lies on the sliced axis: its slice is the whole part.
    static double slicePosition(double value);
    static int slice(double value) { return int(slicePosition(value)); }

private:
    bool slicing_;
    double greatest_ = 0;
    std::uint64_t lined_ = 0;
    std::array<std::uint64_t, Slices> slices_{};
};

inline constexpr int DensityLevels = 255;

// A value's level, 1 ... DensityLevels for any value above 0, 0 for none.
class DensityScaleMap {
public:
    DensityScaleMap(DensityScale scale, const DensityMeasures &measures);
    std::uint8_t level(double value) const;
    // The level's place on the scale, 0 for level 1 to 1 for the highest.
    static double position(int level) { return double(level - 1) / (DensityLevels - 1); }

private:
    double fraction(double value) const; // (0, 1]
    DensityScale scale_;
    double greatest_;
    double logGreatest_;
    double lined_;
    double topPosition_; // the greatest value's place on the sliced axis
    std::array<double, DensityMeasures::Slices + 1> below_{}; // pixels in the slices below each
};

} // namespace style
