/*
 * Converts a Style to and from command-line options and sorts it into a kind. SetStyleOption reads
 * one option into the style, throws StyleError through wrong() for a bad value and returns false
 * for an option it does not handle. StyleOptions goes the other way and lists only what differs
 * from a default Style. Both directions use ScaleNames for density scales, so the name written is
 * one the parser accepts.
 */
#include "core/style/style.h"

#include <charconv>
#include <cmath>

namespace style {

namespace {

// The order here is the order in which error messages offer the names. A scale without an entry
// could not be parsed, and DensityScaleText would write it as linear.
constexpr DensityScaleEntry ScaleNames[] = {{"linear", "Linear", DensityScale::Linear},
                                            {"log", "Logarithmic", DensityScale::Log},
                                            {"eq", "Equalised", DensityScale::Equalised}};

[[noreturn]] void wrong(std::string_view option, std::string what, std::string_view value)
{
    throw StyleError{std::string(option) + " " + what + ": " + std::string(value)};
}

} // namespace

bool IsStyleOption(std::string_view option)
{
    // The listed names carry no dashes: --width matches width, while a bare width does not.
    // Testing the prefix first also keeps substr from throwing on an option shorter than two
    // characters.
    for (const char *name : StyleOptionNames)
        if (option.starts_with("--") && option.substr(2) == name)
            return true;
    return false;
}

std::span<const DensityScaleEntry> DensityScales()
{
    return ScaleNames;
}

std::vector<std::string> DensityScaleNames()
{
    std::vector<std::string> names;
    for (const DensityScaleEntry &entry : ScaleNames)
        names.emplace_back(entry.name);
    return names;
}

std::string Alternatives(const std::vector<std::string> &choices)
{
    std::string text;
    // Three choices read "linear, log or eq"; a single one stands alone, and an empty list gives
    // empty text.
    for (std::size_t i = 0; i < choices.size(); ++i)
        text += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return text;
}

StyleKind KindOf(const Style &style)
{
    // The order decides when both are set: density wins over a colormap.
    if (style.density)
        return StyleKind::Density;
    if (style.colormap)
        return StyleKind::Colourful;
    return style.isDefault() ? StyleKind::Plain : StyleKind::Lines;
}

std::optional<DensityScale> ParseDensityScale(std::string_view text)
{
    for (const DensityScaleEntry &entry : ScaleNames)
        if (text == entry.name)
            return entry.scale;
    return std::nullopt;
}

const char *DensityScaleText(DensityScale scale)
{
    for (const DensityScaleEntry &entry : ScaleNames)
        if (entry.scale == scale)
            return entry.name;
    return "linear";
}

bool SetStyleOption(Style &style, std::string_view option, std::string_view value)
{
    if (option == "--color" || option == "--background") {
        const bool background = option == "--background";
        // Only the background can be none; for --color the word goes on to ParseColour like any
        // other.
        if (background && value == "none") {
            style.background.reset();
            return true;
        }
        const std::optional<Rgb> colour = ParseColour(value);
        if (!colour)
            wrong(option,
                  background ? "takes #RRGGBB, a CSS colour name or none"
                             : "takes #RRGGBB or a CSS colour name",
                  value);
        if (background)
            style.background = *colour;
        else
            style.colour = *colour;
        return true;
    }
    if (option == "--width") {
        double width = 0;
        // from_chars ignores the locale and stops at the first character it cannot use, so the
        // test of the end pointer rejects 2px and 1,5. The range is tested in negated form because
        // nan parses as a number and fails every comparison.
        const auto result = std::from_chars(value.data(), value.data() + value.size(), width);
        if (result.ec != std::errc() || result.ptr != value.data() + value.size()
            || !(width >= MinimumWidth && width <= MaximumWidth))
            wrong(option,
                  "takes " + WidthText(MinimumWidth) + " to " + WidthText(MaximumWidth)
                      + " pixels, written with a point",
                  value);
        style.width = width;
        return true;
    }
    if (option == "--colormap") {
        // Parsing replaces the whole colormap, so the cycles are kept aside and put back: --cycles
        // 3 before --colormap has the same effect as after it.
        const int cycles = style.colormap ? style.colormap->cycles : 1;
        style.colormap = ParseColormap(value);
        if (!style.colormap)
            wrong(option,
                  "takes " + Alternatives(ColormapNames()) + ", NAME_r reversed, or a gradient's "
                      + std::to_string(FewestStops) + " to " + std::to_string(MostStops)
                      + " stops POSITION:COLOUR,... with positions from 0 to 1 in order, "
                        "written with a point",
                  value);
        style.colormap->cycles = cycles;
        return true;
    }
    if (option == "--cycles") {
        int cycles = 0;
        const auto result = std::from_chars(value.data(), value.data() + value.size(), cycles);
        // The error code also catches numbers too large for an int, and the end pointer catches
        // 2.5, which stops at the point.
        if (result.ec != std::errc() || result.ptr != value.data() + value.size() || cycles < 1
            || cycles > MaximumCycles)
            wrong(option, "takes a whole number from 1 to " + std::to_string(MaximumCycles), value);
        // Cycles given without a colormap bring in the default one, which by itself makes KindOf
        // report Colourful unless density is set.
        if (!style.colormap)
            style.colormap.emplace();
        style.colormap->cycles = cycles;
        return true;
    }
    if (option == "--density") {
        style.density = ParseDensityScale(value);
        if (!style.density)
            wrong(option, "takes " + Alternatives(DensityScaleNames()), value);
        return true;
    }
    return false;
}

std::vector<std::pair<std::string, std::string>> StyleOptions(const Style &style)
{
    const Style plain;
    std::vector<std::pair<std::string, std::string>> options;
    if (style.colour != plain.colour)
        options.emplace_back("--color", ColourText(style.colour));
    if (style.background != plain.background)
        options.emplace_back("--background",
                             style.background ? ColourText(*style.background) : "none");
    if (style.width != plain.width)
        options.emplace_back("--width", WidthText(style.width));
    // A colormap is written even when it is the default one, since its presence changes the
    // style's kind. Cycles of 1 are left out, being what --colormap assumes on a style without a
    // colormap.
    if (style.colormap) {
        options.emplace_back("--colormap", ColormapText(*style.colormap));
        if (style.colormap->cycles != 1)
            options.emplace_back("--cycles", std::to_string(style.colormap->cycles));
    }
    if (style.density)
        options.emplace_back("--density", DensityScaleText(*style.density));
    return options;
}

std::string WidthText(double width)
{
    // to_chars writes the shortest text that reads back as the same double, such as 2.5, so a
    // width survives the round trip through SetStyleOption. That takes at most 24 characters, so
    // 32 are enough; no terminating zero is written, hence the length from result.ptr.
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, width);
    return std::string(text, result.ptr);
}

} // namespace style
