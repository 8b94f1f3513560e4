// Colours as the command line, the settings and curve files write them: #RRGGBB (or #RGB) or
// one of the CSS colour names, in any case.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace style {

// 0x00RRGGBB.
using Rgb = std::uint32_t;

std::optional<Rgb> ParseColour(std::string_view text);

// "#rrggbb", which ParseColour reads back.
std::string ColourText(Rgb colour);

inline int RedOf(Rgb colour)
{
    return int(colour >> 16) & 0xFF;
}
inline int GreenOf(Rgb colour)
{
    return int(colour >> 8) & 0xFF;
}
inline int BlueOf(Rgb colour)
{
    return int(colour) & 0xFF;
}
inline Rgb RgbOf(int red, int green, int blue)
{
    return Rgb(red) << 16 | Rgb(green) << 8 | Rgb(blue);
}

} // namespace style
