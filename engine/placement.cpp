#include "placement.h"

namespace curlicue {

namespace {

// 32-bit arithmetic that wraps instead of overflowing.
std::int32_t low32(std::int64_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

std::int32_t wrappingAdd(std::int32_t a, std::int32_t b)
{
    return low32(std::int64_t(a) + b);
}

// (numerator * size) div denominator, truncating toward zero, multiplied first.
std::int32_t part(std::int32_t size, int numerator, int denominator)
{
    return low32(std::int64_t(size) * numerator / denominator);
}

} // namespace

Origin DefaultOrigin(int presetIndex, std::int32_t W, std::int32_t H)
{
    switch (presetIndex) {
    case 0:
        return {part(W, 1, 4), 25};
    case 1:
        return {part(W, 1, 3), part(H, 1, 5)};
    case 2:
        return {part(W, 3, 4), part(H, 3, 4)};
    case 3:
        return {part(W, 1, 4), part(H, 1, 3)};
    case 4:
        return {part(W, 1, 2), part(H, 1, 3)};
    case 5:
        return {part(W, 1, 3), part(H, 1, 2)};
    case 6:
        return {part(W, 1, 3), part(H, 2, 3)};
    case 7:
        return {part(W, 1, 2), part(H, 1, 2)};
    case 8:
        return {part(W, 2, 3), part(H, 2, 3)};
    case 9:
        return {part(W, 2, 3), part(H, 1, 2)};
    case 10:
        return {part(W, 1, 2), part(H, 1, 2)};
    case 11:
        return {part(W, 1, 2), wrappingAdd(H, -20)};
    default:
        return {part(W, 1, 2), part(H, 1, 2)};
    }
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
