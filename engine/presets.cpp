/*
 * Looks presets up by linear search of the table, either by exact name or by what a user typed.
 * Typed text is tried as an index first, then against labels and names; the first matching row
 * wins.
 */
#include "engine/presets.h"

#include <charconv>
#include <string>

namespace curlicue {

namespace {

std::string lower(std::string_view text)
{
    std::string lowered(text);
    // ASCII only, whatever the locale: the names are ASCII.
    for (char &c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return lowered;
}

std::string_view withoutTrailingBlanks(std::string_view text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

std::optional<int> PresetOfName(std::string_view name)
{
    for (int i = 0; i < PresetCount; ++i)
        if (name == PresetTable[i].name)
            return i;
    return std::nullopt;
}

std::optional<int> FindPreset(std::string_view text)
{
    int index = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), index);
    // The number must use up the whole text: "1/sqrt2" stops at the slash and goes on to the
    // names, while "13" is a number out of range and ends here with none.
    if (result.ec == std::errc() && result.ptr == text.data() + text.size())
        return index >= 0 && index < PresetCount ? std::optional<int>(index) : std::nullopt;
    const std::string lowered = lower(text);
    for (int i = 0; i < PresetCount; ++i) {
        const std::string_view label = PresetTable[i].label;
        // Blanks are dropped from the label only, so "e " matches nothing.
        if (text == label || text == withoutTrailingBlanks(label)
            || lowered == lower(withoutTrailingBlanks(label)) || lowered == PresetTable[i].name)
            return i;
    }
    return std::nullopt;
}

} // namespace curlicue
