// The one loop that turns a curve into pixel lines: the window's drawing, volutra-render's
// outputs, its fit and its statistics all stream through StreamPixelLines.
#pragma once

#include "engine/generator.h"

#include <cstdint>

namespace curlicue {

// The window's mapping: line length and origin, as ToPixels.
struct OriginMapping {
    std::int32_t L, X0, Y0;
    void operator()(CurvePoint p, std::int64_t &X, std::int64_t &Y) const
    {
        std::int32_t x, y;
        ToPixel(p, L, X0, Y0, x, y);
        X = x;
        Y = y;
    }
};

// Pulls every segment from source (a CurlicueGenerator, or anything with its Next) and hands
// it to sink(start, end, line) with its pixel line under map(point, X, Y).
template <typename Source, typename Mapping, typename Sink>
void StreamPixelLines(Source &source, const Mapping &map, Sink &&sink)
{
    CurvePoint start, end;
    if (!source.Next(start, end))
        return;
    PixelLine line;
    map(start, line.X1, line.Y1);
    map(end, line.X2, line.Y2);
    for (;;) {
        sink(start, end, line);
        if (!source.Next(start, end))
            return;
        // A segment starts at the previous end, to the bit, so its first pixel is that end's
        // pixel: only the new end needs mapping.
        line.X1 = line.X2;
        line.Y1 = line.Y2;
        map(end, line.X2, line.Y2);
    }
}

} // namespace curlicue
