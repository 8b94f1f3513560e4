/*
 * Turns a preset's table row and the area's size into a starting point, and shifts that point by
 * nudges. Sums are formed in 64 bits and cut back to 32, so extreme values wrap.
 */
#include "engine/placement.h"

#include "engine/presets.h"

namespace curlicue {

namespace {

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    // 2147483647 + 10 is 2147483657 in 64 bits and comes back as -2147483639.
    return low32(std::int64_t(a) + b);
}

// (numerator * size) div denominator, truncating toward zero, multiplied first.
std::int32_t part(std::int32_t size, int numerator, int denominator)
{
    // Two thirds of 800 is 1600 / 3 = 533; dividing first would give 266 * 2 = 532.
    return low32(std::int64_t(size) * numerator / denominator);
}

std::int32_t share(std::int32_t side, const SideShare &rule)
{
    return wrappingAdd(part(side, rule.numerator, rule.denominator), rule.offset);
}

} // namespace

Origin DefaultOrigin(int presetIndex, std::int32_t W, std::int32_t H)
{
    // An index of -1 or 13 takes the last row, so the table is not read out of bounds.
    const Preset &preset =
        PresetTable[presetIndex >= 0 && presetIndex < PresetCount ? presetIndex : UserPresetIndex];
    return {share(W, preset.originX), share(H, preset.originY)};
}

void Placement::ApplyDefault(int presetIndex, std::int32_t W, std::int32_t H)
{
    const Origin origin = DefaultOrigin(presetIndex, W, H);
    iOriginX = origin.x;
    iOriginY = origin.y;
}

void Placement::NudgeBy(std::int32_t dx, std::int32_t dy)
{
    bResetOrigin = false;
    iOriginX = wrappingAdd(iOriginX, dx);
    iOriginY = wrappingAdd(iOriginY, dy);
}

void Placement::NudgeUp()
{
    NudgeBy(0, -NudgeStep);
}

void Placement::NudgeDown()
{
    NudgeBy(0, NudgeStep);
}

void Placement::NudgeLeft()
{
    NudgeBy(-NudgeStep, 0);
}

void Placement::NudgeRight()
{
    NudgeBy(NudgeStep, 0);
}

} // namespace curlicue
