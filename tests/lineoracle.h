// The pixels a line covers, worked out independently for every column (or row) of the
// surface: the reference the raster's clipping is checked against, by the tests and the fuzzer.
#pragma once

#include "engine/generator.h"

#include <cstdint>
#include <vector>

namespace curlicue {

// Step i along the major axis sits at minor offset round-half-up(minor * i / major).
inline std::vector<bool> expectedPixels(const PixelLine &l, std::int32_t w, std::int32_t h)
{
    std::vector<bool> on(std::size_t(w) * h, false);
    const __int128 dx = __int128(l.X2) - l.X1, dy = __int128(l.Y2) - l.Y1;
    const __int128 adx = dx < 0 ? -dx : dx, ady = dy < 0 ? -dy : dy;
    const bool xMajor = adx >= ady;
    const __int128 major = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const int majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const __int128 majorFrom = xMajor ? l.X1 : l.Y1, minorFrom = xMajor ? l.Y1 : l.X1;
    const std::int32_t majorSize = xMajor ? w : h, minorSize = xMajor ? h : w;
    for (std::int32_t m = 0; m < majorSize; ++m) {
        const __int128 i = (m - majorFrom) * majorSign;
        if (i < 0 || i >= major)
            continue;
        const __int128 offset = (2 * minor * i + major) / (2 * major);
        const __int128 n = minorFrom + minorSign * offset;
        if (n < 0 || n >= minorSize)
            continue;
        const std::int64_t x = xMajor ? m : std::int64_t(n), y = xMajor ? std::int64_t(n) : m;
        on[std::size_t(y) * w + std::size_t(x)] = true;
    }
    return on;
}

} // namespace curlicue
