/*
 * Reads and writes colormaps as text and expands them to 256 colours. A Colormap holds either a
 * row of the built-in table or its own stops, and wherever both could apply the stops win. Text
 * goes through ParseColormap, which takes off the reversal before it looks for stops or a name,
 * and ColormapText puts the two together again. ColormapColours samples either kind, and StopsOf
 * builds on it to turn a map into an editable gradient.
 */
#include "core/style/colormap.h"

#include "core/style/colormaptables.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace style {

namespace {

constexpr std::string_view ReversedSuffix = "_r";

// A row outside the table falls back to the first entry; a negative one becomes a huge std::size_t
// and so falls back too.
const ColormapEntry &entryOf(const Colormap &colormap)
{
    const auto entries = ColormapEntries();
    return entries[std::size_t(colormap.map) < entries.size() ? std::size_t(colormap.map) : 0];
}

int eightBits(double value)
{
    return int(std::lround(std::clamp(value, 0.0, 1.0) * 255));
}

// POSITION:COLOUR,...: FewestStops to MostStops stops, positions from 0 to 1 in order.
std::optional<std::vector<ColourStop>> parseStops(std::string_view text)
{
    std::vector<ColourStop> stops;
    // The second condition lets an empty text in once, where the missing colon rejects it.
    while (!text.empty() || stops.empty()) {
        // Without a comma find gives npos, which min turns into the text's end, so the last stop
        // needs no special case.
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string_view stop = text.substr(0, comma);
        const std::size_t colon = stop.find(':');
        if (colon == stop.npos)
            return std::nullopt;
        double position = 0;
        const auto read = std::from_chars(stop.data(), stop.data() + colon, position);
        const std::optional<Rgb> colour = ParseColour(stop.substr(colon + 1));
        // The number must fill everything before the colon. The range test is written negated so
        // that NaN fails it as well. Equal positions pass, which allows a sharp step between two
        // colours.
        if (read.ec != std::errc() || read.ptr != stop.data() + colon || !colour
            || !(position >= 0 && position <= 1)
            || (!stops.empty() && position < stops.back().position) || stops.size() == MostStops)
            return std::nullopt;
        stops.push_back({position, *colour});
        if (comma == text.size())
            break;
        text.remove_prefix(comma + 1);
        if (text.empty())
            return std::nullopt; // a trailing comma
    }
    if (stops.size() < FewestStops)
        return std::nullopt;
    return stops;
}

// The gradient's colour at t: each channel between the stops about it, rounded to 8 bits.
Rgb colourAt(const std::vector<ColourStop> &stops, double t)
{
    // These two returns leave t strictly between the first and last positions, so the search below
    // must stop at a stop within the list.
    if (t <= stops.front().position)
        return stops.front().colour;
    if (t >= stops.back().position)
        return stops.back().colour;
    std::size_t above = 1;
    // Passing over positions equal to t keeps b.position above a.position, so the division is
    // never by zero. With stops at 0, 0.5, 0.5 and 1, t = 0.5 takes the second 0.5 as a, with f =
    // 0.
    while (stops[above].position <= t)
        ++above;
    const ColourStop &a = stops[above - 1], &b = stops[above];
    const double f = (t - a.position) / (b.position - a.position);
    const auto channel = [f](int from, int to) {
        return std::clamp(Nearest(from + (to - from) * f), 0, 255);
    };
    return RgbOf(channel(RedOf(a.colour), RedOf(b.colour)),
                 channel(GreenOf(a.colour), GreenOf(b.colour)),
                 channel(BlueOf(a.colour), BlueOf(b.colour)));
}

} // namespace

std::optional<Colormap> ParseColormap(std::string_view text)
{
    Colormap colormap;
    // The size test leaves a bare "_r" whole, since nothing would remain to name a map.
    if (text.size() > ReversedSuffix.size() && text.ends_with(ReversedSuffix)) {
        colormap.reversed = true;
        text.remove_suffix(ReversedSuffix.size());
    }
    // A colon marks a stop list; a list that fails to parse is refused, not tried as a name.
    if (text.find(':') != text.npos) {
        std::optional<std::vector<ColourStop>> stops = parseStops(text);
        if (!stops)
            return std::nullopt;
        colormap.stops = std::move(*stops);
        return colormap;
    }
    if (text == "gray")
        text = "grey";
    const auto entries = ColormapEntries();
    for (std::size_t row = 0; row < entries.size(); ++row)
        if (text == entries[row].name) {
            colormap.map = int(row);
            return colormap;
        }
    return std::nullopt;
}

std::string ColormapText(const Colormap &colormap)
{
    return (colormap.stops.empty() ? std::string(entryOf(colormap).name)
                                   : StopsText(colormap.stops))
           + (colormap.reversed ? std::string(ReversedSuffix) : std::string());
}

std::string StopsText(const std::vector<ColourStop> &stops)
{
    std::string text;
    for (const ColourStop &stop : stops) {
        char position[32];
        // Without a precision, to_chars writes the shortest text that reads back as the same
        // double. It adds no terminator, hence the string built up to written.ptr.
        const auto written = std::to_chars(position, position + sizeof position, stop.position);
        text += (text.empty() ? "" : ",") + std::string(position, written.ptr) + ":"
                + ColourText(stop.colour);
    }
    return text;
}

std::vector<ColourStop> StopsOf(const Colormap &colormap, std::size_t count)
{
    // Samples are taken forwards even from a reversed map, so a caller that wants the reversal
    // must carry the flag over itself.
    Colormap forwards = colormap;
    forwards.reversed = false;
    const std::array<Rgb, 256> colours = ColormapColours(forwards);
    std::vector<ColourStop> stops;
    // At least two stops also keeps count - 1 from being zero below.
    count = std::clamp(count, FewestStops, MostStops);
    for (std::size_t i = 0; i < count; ++i) {
        const double position = double(i) / double(count - 1);
        // Three stops fall at 0, 0.5 and 1 and take colours 0, 128 and 255, as 127.5 rounds up.
        stops.push_back({position, colours[std::size_t(Nearest(position * 255))]});
    }
    return stops;
}

const std::vector<std::string> &ColormapNames()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ColormapEntry &entry : ColormapEntries())
            all.emplace_back(entry.name);
        return all;
    }();
    return names;
}

std::array<Rgb, 256> ColormapColours(const Colormap &colormap)
{
    std::array<Rgb, 256> colours;
    if (!colormap.stops.empty()) {
        for (int i = 0; i < 256; ++i) {
            // Reversing mirrors the index, so entry 0 samples position 1 and entry 255 position 0.
            const int k = colormap.reversed ? 255 - i : i;
            colours[std::size_t(i)] = colourAt(colormap.stops, k / 255.0);
        }
        return colours;
    }
    const ColormapTable *table = entryOf(colormap).table;
    for (int i = 0; i < 256; ++i) {
        const int k = colormap.reversed ? 255 - i : i;
        // An entry without a table is the grey ramp, where k itself serves as all three channels.
        colours[std::size_t(i)] = table ? RgbOf(eightBits((*table)[std::size_t(k)][0]),
                                                eightBits((*table)[std::size_t(k)][1]),
                                                eightBits((*table)[std::size_t(k)][2]))
                                        : RgbOf(k, k, k);
    }
    return colours;
}

} // namespace style
