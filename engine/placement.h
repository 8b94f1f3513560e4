// Where a curve starts on the drawing area: each preset's default origin, and the nudges that
// move it.
#pragma once

#include <cstdint>

namespace curlicue {

struct Origin {
    std::int32_t x;
    std::int32_t y;
    friend bool operator==(const Origin &, const Origin &) = default;
};

inline constexpr std::int32_t NudgeStep = 10;

// The starting point that makes a typical curve of the preset fit a W x H area; the user
// entry's for an index out of range.
Origin DefaultOrigin(int presetIndex, std::int32_t W, std::int32_t H);

// The origin state of the main window. While bResetOrigin is true the next drawing starts at
// the selected preset's default origin; a nudge clears it, a completed drawing sets it again.
struct Placement {
    std::int32_t iOriginX = 0;
    std::int32_t iOriginY = 0;
    bool bResetOrigin = true;

    void ApplyDefault(int presetIndex, std::int32_t W, std::int32_t H);
    void MarkDrawn() { bResetOrigin = true; }

    // Unbounded; the coordinates wrap at the 32-bit limits.
    void NudgeUp();
    void NudgeDown();
    void NudgeLeft();
    void NudgeRight();
    // Any distance, as a drag of the picture moves it.
    void NudgeBy(std::int32_t dx, std::int32_t dy);
};

} // namespace curlicue
