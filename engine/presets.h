// The presets: the constants the S list offers and its user entry. Each row holds everything
// about one preset — its label in the list, its name on command lines and in curve files, its
// value and where its curve starts — so that a preset is added in one place.
#pragma once

#include <cstdint>
#include <iterator>
#include <optional>
#include <string_view>

namespace curlicue {

// One coordinate of a starting point on a drawing area: side * numerator / denominator,
// multiplied first and truncated toward zero, then offset; it wraps at the 32-bit limits.
struct SideShare {
    int numerator;
    int denominator;
    std::int32_t offset = 0;
};

struct Preset {
    const char *label;           // UTF-8, shown as is in the preset list
    const char *name;            // plain ASCII, for command lines and curve files
    std::optional<double> value; // none for the user entry
    SideShare originX, originY;  // the start that makes a typical curve fit the area
};

inline constexpr SideShare Middle{1, 2};

inline constexpr Preset PresetTable[] = {
    {"\u03C0", "pi", 3.141592653589793, {1, 4}, {0, 1, 25}},
    {"\u03D5", "phi", 1.61803398874989, {1, 3}, {1, 5}},
    {"\u221A2", "sqrt2", 1.414213562373095, {3, 4}, {3, 4}},
    {"\u221A3", "sqrt3", 1.732050807568877, {1, 4}, {1, 3}},
    {"\u221A5", "sqrt5", 2.23606797749979, Middle, {1, 3}},
    {"1/\u221A2", "1/sqrt2", 0.707106781186548, {1, 3}, Middle},
    {"1/\u221A3", "1/sqrt3", 0.577350269189626, {1, 3}, {2, 3}},
    {"1/\u221A5", "1/sqrt5", 0.447213595499958, Middle, Middle},
    {"ln(2) ", "ln2", 0.693147180559945, {2, 3}, {2, 3}},
    {"e", "e", 2.718281828459045, {2, 3}, Middle},
    {"\u03B3", "gamma", 0.577215664901533, Middle, Middle},
    {"\u03B4", "delta", 4.66920160910299, Middle, {1, 1, -20}},
    {"USER", "user", std::nullopt, Middle, Middle},
};

inline constexpr int PresetCount = int(std::size(PresetTable));
// The user entry is the last; it draws the S field's own text.
inline constexpr int UserPresetIndex = PresetCount - 1;
static_assert(!PresetTable[UserPresetIndex].value);

// The preset of the ASCII name, exactly as written ("sqrt2"), as curve files name them.
std::optional<int> PresetOfName(std::string_view name);
// The preset a user means: its index, its label (its trailing blanks optional) or its name,
// either in any case of ASCII letters ("E", "ln(2)", "√2", "SQRT2").
std::optional<int> FindPreset(std::string_view text);

} // namespace curlicue
