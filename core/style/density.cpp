/*
 * Turns line density into colour levels in two stages. DensityMeasures gathers the greatest value,
 * the count of lined pixels and a histogram on a log2 axis; DensityScaleMap copies what it needs
 * from them when built, so the measures must be complete by then. Both place values with
 * slicePosition, so a value is looked up in the slice it was counted in.
 */
#include "core/style/density.h"
#include "engine/exactmath/exactmath.h"

#include <algorithm>
#include <cmath>

namespace style {

void DensityMeasures::add(const DensityMeasures &other)
{
    greatest_ = std::max(greatest_, other.greatest_);
    lined_ += other.lined_;
    for (std::size_t i = 0; i < slices_.size(); ++i)
        slices_[i] += other.slices_[i];
}

double DensityMeasures::slicePosition(double value)
{
    // Value 1 lies at (0 + 64) * 8 = 512 and value 2 at 520. The upper bound is the largest double
    // below Slices, so the whole part is a valid index even for huge values.
    const double position = (exactmath::Log2(value) - LowestOctave) * SlicesPerOctave;
    return std::clamp(position, 0.0, std::nextafter(double(Slices), 0.0));
}

DensityScaleMap::DensityScaleMap(DensityScale scale, const DensityMeasures &measures)
    : scale_(scale), greatest_(measures.greatest()),
      logGreatest_(exactmath::Log1p(measures.greatest())), lined_(double(measures.linedPixels())),
      topPosition_(DensityMeasures::slicePosition(measures.greatest()))
{
    if (scale_ == DensityScale::Equalised)
        for (int slice = 0; slice < DensityMeasures::Slices; ++slice)
            below_[std::size_t(slice) + 1] =
                below_[std::size_t(slice)] + double(measures.inSlice(slice));
}

double DensityScaleMap::fraction(double value) const
{
    switch (scale_) {
    case DensityScale::Linear:
        return value / greatest_;
    case DensityScale::Log:
        return exactmath::Log1p(value) / logGreatest_;
    case DensityScale::Equalised:
        break;
    }
    // The share of lined pixels with a smaller value, the value's own slice shared out by where
    // in the slice it lies; the greatest value ends the highest slice, so that it is the top of
    // the scale.
    const double position = DensityMeasures::slicePosition(value);
    const int slice = int(position);
    const double inSlice = below_[std::size_t(slice) + 1] - below_[std::size_t(slice)];
    double within = position - slice;
    // With the top at 512.5, a value at 512.25 gets 0.25 / 0.5 = 0.5 of the slice. A top exactly
    // on the slice's start would divide by zero, hence the 1.
    if (slice == int(topPosition_))
        within = topPosition_ > slice ? within / (topPosition_ - slice) : 1;
    return (below_[std::size_t(slice)] + within * inSlice) / lined_;
}

std::uint8_t DensityScaleMap::level(double value) const
{
    if (!(value > 0) || !(greatest_ > 0))
        return 0;
    const double t = std::clamp(fraction(value), 0.0, 1.0);
    return std::uint8_t(1 + Nearest(t * (DensityLevels - 1)));
}

} // namespace style
