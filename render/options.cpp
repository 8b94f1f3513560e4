#include "render/options.h"

#include "core/mapofs.h"
#include "core/output/outputfile.h"
#include "core/picture/gifencoder.h"
#include "core/renderlimits.h"
#include "core/style/style.h"
#include "core/viewtext.h"
#include "engine/drawcommand.h"
#include "engine/numbertext.h"
#include "engine/presets.h"
#include "engine/threadcount.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// The table that ties format names to kinds: kindByName searches it and OutputFormatNames lists it
// in this order for the help text. A new kind also needs a case in kindName and a word in the
// error messages that spell the formats out.
const struct {
    const char *name;
    OutputKind kind;
} outputKinds[] = {{"png", OutputKind::Png},
                   {"svg", OutputKind::Svg},
                   {"csv", OutputKind::Csv},
                   {"gif", OutputKind::Gif}};

// The usage text's width: an option's text wraps at this column, under its start.
constexpr std::size_t UsageWidth = 86;
// The column where an option's text starts. The paragraphs written out in UsageTemplate are
// aligned to the same column by hand, so the two have to change together.
constexpr std::size_t UsageIndent = 17;

// An option and its text, wrapped word by word; a long option stands on a line of its own.
std::string option(const std::string &flags, const std::string &text)
{
    std::string out = "  " + flags;
    // At least one space must separate the flags from the text. "--preset P" takes 12 columns with
    // its indent and is padded by 5 spaces; "--colormap NAME" takes 17, leaves no room, and its
    // text starts on the next line.
    if (out.size() + 1 > UsageIndent)
        out += "\n" + std::string(UsageIndent, ' ');
    else
        out += std::string(UsageIndent - out.size(), ' ');
    // Line lengths are counted from here. For a long option this is the start of the second line,
    // so the flags above don't use up the width.
    std::size_t lineStart = out.rfind('\n') + 1; // npos + 1 is 0
    bool first = true;
    for (std::size_t at = 0; at < text.size();) {
        // The last word has no space after it: find gives npos, min turns that into the text's
        // end, and at then passes the end and stops the loop.
        const std::size_t end = std::min(text.find(' ', at), text.size());
        const std::string word = text.substr(at, end - at);
        // The 1 is the space that would go before the word. A line may fill exactly UsageWidth
        // columns; the first word is placed whatever its length, so that no line is left blank
        // under the flags.
        if (!first && out.size() - lineStart + 1 + word.size() > UsageWidth) {
            out += "\n";
            lineStart = out.size();
            out += std::string(UsageIndent, ' ');
        } else if (!first) {
            out += ' ';
        }
        out += word;
        first = false;
        at = end + 1;
    }
    return out + "\n";
}

std::string presetNames()
{
    std::string names;
    // The names come in the table's order, separated by ", " and with no separator before the
    // first.
    for (const curlicue::Preset &preset : curlicue::PresetTable)
        names += std::string(names.empty() ? "" : ", ") + preset.name;
    return names;
}

// The usage text with its facts left out: {name} stands for a value kept where it belongs, a
// line of only {name} for an option's paragraph, wrapped.
const char *const UsageTemplate =
    R"usage(usage: volutra-render [--preset P] [--s TEXT | --sweep FROM:TO:FRAMES] [--fps N]
                      [--points TEXT] [--length TEXT] [--size WxH]
                      [--origin X,Y | --fit | --view X,Y,SCALE [--zoom F]
                       | --sweep-view X1,Y1,SCALE1:X2,Y2,SCALE2:FRAMES] [--map MEASURE]
                      [--color C] [--background C] [--width W]
                      [--colormap NAME [--cycles K]] [--density SCALE]
                      [--stats] [-o FILE] [--format F] [--threads N]

Draws a curlicue curve without a window, exactly as Volutra's main window does.

{preset}
  --s TEXT       S, with the system's decimal separator (default: the preset's)
  --sweep FROM:TO:FRAMES
                 draw FRAMES >= {fewestFrames} frames, S running from FROM to TO: frame k (from 0)
                 has S = FROM for k = 0, TO for the last, and (1 - t) FROM + t TO with
                 t = k / (FRAMES - 1) between. FROM and TO are read like --s. Write an
                 animated GIF (-o NAME.gif) or numbered files (-o frame-%04d.png, also
                 .svg and .csv, numbered from 0); --fit fits all frames alike. With
                 --stats it prints a CSV table, one row per frame. When a frame fails,
                 the GIF and the table are not written, while numbered files of
                 frames already drawn stay
  --sweep-view X1,Y1,SCALE1:X2,Y2,SCALE2:FRAMES
                 a zoom flight: FRAMES >= {fewestFrames} frames, each the picture of
                 --view X,Y,SCALE with t = k / (FRAMES - 1), X = (1 - t) X1 + t X2 (Y
                 alike) and SCALE = SCALE1 pow(SCALE2 / SCALE1, t): the centre moves
                 straight, the scale changes geometrically. Written as a sweep's
                 frames are (not with --sweep, --view, --origin, --fit, --length)
  --map MEASURE  with --sweep, in place of the table --stats prints, its picture: MEASURE
                 ({mapMeasures}) against S over the sweep's frames, as an SVG
                 picture of --size (-o NAME.svg), from the same statistics
  --fps N        frames per second of the animated GIF, {minimumFps} to {maximumFps} (default {fps}). A
                 GIF times frames in hundredths of a second: where 100 / N is not
                 whole, the times alternate to keep N on average. Many viewers slow
                 rates above 50 down
  --points TEXT  number of curve points (default {points})
  --length TEXT  line length in pixels (default {length})
  --size WxH     picture size in pixels (default {width}x{height})
  --origin X,Y   starting point in pixels instead of the preset's
  --view X,Y,SCALE
                 the window's view: the curve point (X, Y) at the picture's centre,
                 SCALE pixels a curve unit, whatever the size; numbers with a point.
                 Edit > Copy View in the window copies one (not with --origin, --fit,
                 --length). No deeper than its pixels are exact (within 2^50)
  --zoom F       multiplies the view's scale: a poster of a view on screen is --size
                 ten times the picture's with --zoom 10
  --curve FILE   a curve file the window saved (File > Save Curve): its preset, S,
                 points, line length, origin or view, and its size unless --size
                 is given
  --fit          scale and centre the whole curve into the picture (not with
                 --length: the fit chooses the scale)
  --color C      the lines' colour: #RRGGBB or a CSS colour name (default red)
  --background C the background: #RRGGBB, a CSS colour name, or none for a
                 transparent PNG or SVG (default white)
  --width W      the lines' width in pixels, {minimumWidth} to {maximumWidth}, with a point (default {lineWidth})
{colormap}
  --cycles K     run through the colormap K times along the curve (1 to {maximumCycles})
  --density SCALE
                 shade each pixel by how much line passes through it, on a linear,
                 log or eq (histogram-equalised) SCALE, through the colormap (or
                 from the background to --color); a raster style, not for SVG
                 Without these, the picture is the window's: one-bit red lines on
                 white. Any other style is antialiased. A styled PNG too large to
                 hold is drawn in bands of rows, the curve drawn again for each.
                 A CSV list has no style
  --stats        print the curve's measures, among them its temperature
  -o FILE        write FILE: .png picture, .svg vector drawing, .csv line list or, for
                 a sweep or a flight, .gif animation; - writes to standard output, and so does
                 any name of the file it is open on (/dev/stdout, /proc/PID/fd/1),
                 at its offset and in its append mode. A PNG, SVG or GIF is not
                 written to a terminal. An existing regular file is replaced only
                 once the whole output is written, and only if it is still the file
                 that was opened, keeping its owner, mode, ACL and user attributes;
                 where no rename can replace it (a bind mount, a folder you may not
                 write, another user's file in /tmp) it is overwritten in place once
                 the output is complete. A FIFO or device is written into, never
                 replaced, and gets what was drawn before an error
  --format F     {formats}: the output's format whatever its name (needed
                 with -o -)
  --threads N    threads to draw with, 1 to {mostThreads} (default: VOLUTRA_THREADS, else
                 the machine's); one curve takes at most {payingThreads}, a styled
                 picture's strokes and a sweep's frames all. The output is the same
                 whatever N is
  -h, --help     show this text
  --version      show the version

Give -o, --stats or both. Numbers on the command line are read with the system's
decimal separator; --stats and the sweep's table always write a point.
Exit codes: 0 done, 1 the drawing failed, 2 the command line is wrong,
128 + N ended by signal N (every temporary file removed): an interrupt, a closed
terminal or pipe, kill, a timer or a CPU limit.
)usage";

// The text with each {name} replaced by its value.
std::string fill(std::string text, const std::vector<std::pair<std::string, std::string>> &values)
{
    for (const auto &[name, value] : values) {
        const std::string key = "{" + name + "}";
        // The search goes on after the inserted value, so a value that contains its own key cannot
        // be expanded for ever. Names later in the list are still looked up inside values already
        // inserted.
        for (auto at = text.find(key); at != std::string::npos;
             at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    }
    return text;
}

std::string usage()
{
    const auto number = [](auto value) { return std::to_string(value); };
    // The first entry of the table is described as the default, so its name is taken from there
    // and not written out.
    const std::string preset = curlicue::PresetTable[0].name;
    const std::string presetText =
        option("--preset P", "preset index 0-" + number(curlicue::UserPresetIndex)
                                 + " or name: " + presetNames() + " (default " + preset
                                 + "). It sets S and the starting point; user starts from " + preset
                                 + "'s text, like the window.");
    const std::string colormapText =
        option("--colormap NAME", "colour along the curve, from its first step to its last: "
                                      + style::Alternatives(style::ColormapNames())
                                      + ", or a gradient of your own, POSITION:COLOUR,... ("
                                      + std::to_string(style::FewestStops) + " to "
                                      + std::to_string(style::MostStops)
                                      + " stops, positions from 0 to 1 in order with a point, "
                                        "colours as --color takes them: "
                                        "0:#000000,0.5:red,1:#ffffff); _r runs either backwards");
    // option() ends its paragraph with a line end and the template has one after {preset} and
    // {colormap} already, so the last character is cut off; otherwise a blank line would follow
    // each of them.
    return fill(UsageTemplate, {{"preset", presetText.substr(0, presetText.size() - 1)},
                                {"colormap", colormapText.substr(0, colormapText.size() - 1)},
                                {"fewestFrames", number(FewestFrames)},
                                {"minimumFps", number(MinimumFps)},
                                {"maximumFps", number(MaximumFps)},
                                {"fps", number(DefaultFps)},
                                {"points", curlicue::DefaultPointsText},
                                {"length", curlicue::DefaultLengthText},
                                {"width", number(DefaultWidth)},
                                {"height", number(DefaultHeight)},
                                {"minimumWidth", style::WidthText(style::MinimumWidth)},
                                {"maximumWidth", style::WidthText(style::MaximumWidth)},
                                {"lineWidth", style::WidthText(style::Style{}.width)},
                                {"maximumCycles", number(style::MaximumCycles)},
                                {"formats", style::Alternatives(OutputFormatNames())},
                                {"mapMeasures", style::Alternatives(MapMeasureNames())},
                                {"mostThreads", number(curlicue::MostThreads)},
                                {"payingThreads", number(curlicue::MostThreadsThatPay)}});
}

} // namespace

// Built once, when the program's static objects are initialised, before main runs; main prints it
// for --help.
const std::string RenderUsage = usage();

std::vector<std::string> OutputFormatNames()
{
    std::vector<std::string> names;
    for (const auto &entry : outputKinds)
        names.emplace_back(entry.name);
    return names;
}

const char *const RenderHelpHint = "Try 'volutra-render --help'.\n";

namespace {

// The largest 32-bit frame number, 2147483647, has 10 digits, so a wider field would add nothing
// but padding.
constexpr int WidestFrameNumber = 10; // digits of the largest frame number

std::string lower(std::string text)
{
    // Taking unsigned char matters: std::tolower is undefined for a negative value, which a byte
    // above 127 gives where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

// A whole decimal number filling the text, or nothing.
std::optional<std::int32_t> wholeNumber(const std::string &text)
{
    // Left unset on purpose: from_chars stores a number only on success, and it is read only after
    // that has been checked.
    std::int32_t value;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end pointer must reach the end of the text, so "12px" is refused although 12 was read.
    // from_chars takes neither leading spaces nor a plus sign, so " 12" and "+12" are refused as
    // well; "-12" is a number here, and ranges are left to the callers.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Whether the text is a whole decimal number too large for 32 bits.
bool tooLargeWholeNumber(const std::string &text)
{
    std::int32_t value;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // On overflow from_chars still moves past all the digits, so the pointer tells "3000000000"
    // (true) from "3000000000x" (false).
    return result.ec == std::errc::result_out_of_range && result.ptr == text.data() + text.size();
}

// Splits at the first separator and needs a whole number on each side: "800x600" gives 800 and
// 600, while "1x2x3" fails because "2x3" is no number. Negative numbers pass, as an origin may
// need them; --size checks its own range afterwards.
std::pair<std::int32_t, std::int32_t> numberPair(const std::string &text, char separator,
                                                 const char *option)
{
    const auto at = text.find(separator);
    const auto first = at == text.npos ? std::nullopt : wholeNumber(text.substr(0, at));
    const auto second = at == text.npos ? std::nullopt : wholeNumber(text.substr(at + 1));
    if (!first || !second)
        throw UsageError(std::string(option) + " needs two whole numbers: " + text);
    return {*first, *second};
}

// The FRAMES of an option's value text.
std::int32_t frameCount(const std::string &option, const std::string &count,
                        const std::string &text)
{
    // Tested first because wholeNumber returns nothing both for a number that doesn't fit and for
    // text that is no number. "3000000000" is told that it is too many, and "abc" falls through to
    // the message below.
    if (tooLargeWholeNumber(count))
        throw UsageError(option + ": " + count + " frames are too many (at most "
                         + std::to_string(std::numeric_limits<std::int32_t>::max()) + "): " + text);
    const auto frames = wholeNumber(count);
    if (!frames || *frames < FewestFrames)
        throw UsageError(option + " needs " + std::to_string(FewestFrames)
                         + " or more frames: " + text);
    return *frames;
}

// Reads FROM:TO:FRAMES with the two ends in the system's number format, as --s is read. The ends
// may come in either order or be equal, as nothing here compares them.
Sweep sweepOf(const std::string &text, const curlicue::NumberFormat &format)
{
    const auto first = text.find(':');
    const auto second = first == text.npos ? text.npos : text.find(':', first + 1);
    // Exactly two colons are needed. In "0.1:0.5:10" they stand at 3 and 7, so FROM is "0.1", TO
    // is "0.5" and the frame count is "10"; one colon or three is an error.
    if (second == text.npos || text.find(':', second + 1) != text.npos)
        throw UsageError("--sweep takes FROM:TO:FRAMES: " + text);
    Sweep sweep{};
    try {
        sweep.from = curlicue::ParseReal(text.substr(0, first), format);
        sweep.to = curlicue::ParseReal(text.substr(first + 1, second - first - 1), format);
    } catch (const curlicue::ConversionError &error) {
        // The conversion error doesn't know which option it came from, so it is rethrown as a
        // UsageError with the option's name in front.
        throw UsageError("--sweep: " + error.explained());
    }
    sweep.frames = frameCount("--sweep", text.substr(second + 1), text);
    return sweep;
}

// Splits like sweepOf, but takes no number format: the views are read by ParseViewText, as --view
// is, with a point whatever the system's separator. That keeps the commas free to separate X, Y
// and SCALE.
ViewFlight flightOf(const std::string &text)
{
    const auto first = text.find(':');
    const auto second = first == text.npos ? text.npos : text.find(':', first + 1);
    if (second == text.npos || text.find(':', second + 1) != text.npos)
        throw UsageError("--sweep-view takes X1,Y1,SCALE1:X2,Y2,SCALE2:FRAMES: " + text);
    const auto from = ParseViewText(text.substr(0, first));
    const auto to = ParseViewText(text.substr(first + 1, second - first - 1));
    // Either view being unreadable fails the whole option before the frame count is looked at.
    if (!from || !to)
        throw UsageError("--sweep-view takes two views X,Y,SCALE, numbers written with a point, "
                         "the scales above 0: "
                         + text);
    return {*from, *to, frameCount("--sweep-view", text.substr(second + 1), text)};
}

const char *kindName(OutputKind kind)
{
    switch (kind) {
    case OutputKind::Png:
        return "PNG";
    case OutputKind::Svg:
        return "SVG";
    case OutputKind::Gif:
        return "GIF";
    case OutputKind::Csv:
        // CSV leaves the switch for the return below, so that the function returns a name on every
        // path.
        break;
    }
    return "CSV";
}

std::optional<OutputKind> kindByName(const std::string &name)
{
    // The comparison is exact and the table is in lower case. Both callers pass their text through
    // lower() first, which is why "-o A.PNG" and "--format PNG" work.
    for (const auto &entry : outputKinds)
        if (name == entry.name)
            return entry.kind;
    return std::nullopt;
}

// The kind a file name's extension names.
std::optional<OutputKind> kindOfName(const std::string &fileName)
{
    const auto dot = fileName.rfind('.');
    // A dot that begins the name or follows a slash marks a hidden file, not an extension: ".png"
    // and "out/.png" have no kind, while "out/a.png" is a PNG.
    if (dot == std::string::npos || dot == 0 || fileName[dot - 1] == '/')
        return std::nullopt;
    return kindByName(lower(fileName.substr(dot + 1)));
}

bool writesToStandardOutput(const std::string &name)
{
    // Covers "-" itself and any other name that leads to the file standard output is open on, so
    // that both get the same checks.
    return name == "-" || output::namesStandardOutput(name);
}

// The three fields' texts, checked and converted in the window's order, so that a wrong one is
// a wrong command line naming its option; the drawing converts them again alike.
void checkFieldTexts(const RenderOptions &options, const curlicue::NumberFormat &format)
{
    // Runs one conversion only for its errors; the converted value is dropped and the text is what
    // the options keep.
    const auto check = [](const char *option, const std::string &text, const char *missing,
                          const auto &convert) {
        // An empty text gets the message for a missing field, before the conversion can complain
        // about it in other words.
        if (text.empty())
            throw UsageError(std::string(option) + ": " + missing);
        try {
            convert(text);
        } catch (const curlicue::ConversionError &error) {
            throw UsageError(std::string(option) + ": " + error.explained());
        }
    };
    // Without --s there is no text to check here. The points and the length always have one, given
    // or default, and are checked either way.
    if (options.s)
        check("--s", *options.s, curlicue::MissingSMessage,
              [&](const std::string &text) { curlicue::ParseReal(text, format); });
    check("--points", options.points, curlicue::MissingPointsMessage, curlicue::ParseInt32);
    check("--length", options.length, curlicue::MissingLengthMessage, curlicue::ParseInt32);
}

// The pattern's field, or nothing when the name has no field; throws UsageError for a name with
// more than one or a malformed one.
std::optional<FrameFileName> frameFileNameOf(const std::string &name)
{
    FrameFileName pattern;
    bool found = false;
    // Where literal characters go: into before until the field is found, then into after. For
    // "frame-%04d.png" the result is before "frame-", zeros set, width 4, after ".png".
    std::string *text = &pattern.before;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] != '%') {
            *text += name[i];
            continue;
        }
        // A doubled percent sign is one literal percent and no field, so "100%%-%d.svg" has the
        // single field %d and begins with "100%-". It has to be tested before the field is parsed.
        if (i + 1 < name.size() && name[i + 1] == '%') {
            *text += '%';
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        const bool zeros = j < name.size() && name[j] == '0';
        // Steps over the zero flag, when there is one, so that it isn't counted among the width's
        // digits.
        j += zeros;
        std::size_t digits = 0;
        // Reading at most three digits keeps std::stoi far from overflow. In "%1234d" the scan
        // stops at the 4, which is not the d expected next, and the name is refused.
        while (j < name.size() && std::isdigit(static_cast<unsigned char>(name[j])) && digits < 3)
            ++j, ++digits;
        if (j >= name.size() || name[j] != 'd' || found)
            throw UsageError("-o: a frame file name takes one field %d, %5d or %05d (%% for a "
                             "percent sign): "
                             + name);
        pattern.zeros = zeros;
        // The width's digits are the ones just before the d. A plain %d has none and gets width 0.
        pattern.width = digits ? std::stoi(name.substr(j - digits, digits)) : 0;
        if (pattern.width > WidestFrameNumber)
            throw UsageError("-o: a frame number's field is at most "
                             + std::to_string(WidestFrameNumber) + " wide: " + name);
        found = true;
        text = &pattern.after;
        // Leaves i on the d; the loop's own step then moves on to the first character after the
        // field.
        i = j;
    }
    // No field is not an error here: the caller decides what a name without one means.
    if (!found)
        return std::nullopt;
    return pattern;
}

} // namespace

// Reads all arguments first and checks combinations afterwards, so the order of options on the
// command line doesn't decide whether they fit together. Throws UsageError at the first problem
// found. The checks also run with --help or --version; just the last one, that there is something
// to do, lets those two pass.
CommandLine parseRenderOptions(const std::vector<std::string> &arguments,
                               const curlicue::NumberFormat &format)
{
    CommandLine options;
    // These flags record that an option was given where its field cannot tell: points and length,
    // for instance, hold a text in any case, so a default and the same value typed by the user
    // look alike.
    bool fpsGiven = false;
    bool lengthGiven = false;
    bool presetGiven = false;
    bool pointsGiven = false;
    // Kept apart from options.zoom so that "not given" differs from a factor of 1; --zoom 1
    // without a view is still refused below.
    std::optional<double> zoom;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string option = arguments[i];
        std::optional<std::string> attached; // --option=value
        // Splits at the first equals sign, so "--s=1=2" gives option "--s" and value "1=2". It
        // applies to names starting with two dashes: "-o=x.png" is not split and ends as an
        // unknown argument.
        if (const auto equals = option.find('=');
            option.rfind("--", 0) == 0 && equals != option.npos) {
            attached = option.substr(equals + 1);
            option.resize(equals);
        }
        // Takes the value after the equals sign or else the next argument, moving i past it, so a
        // branch must call it once and keep the result. The next argument is taken whatever it
        // looks like, which lets "--s -0.5" and "-o -" work.
        const auto value = [&]() -> std::string {
            if (attached)
                return *attached;
            if (i + 1 >= arguments.size())
                throw UsageError(option + " needs a value");
            return arguments[++i];
        };
        if (option == "--help" || option == "-h") {
            options.help = true;
        } else if (option == "--preset") {
            const std::string name = value();
            const auto preset = curlicue::FindPreset(name);
            if (!preset)
                throw UsageError("--preset: unknown preset: " + name);
            options.preset = *preset;
            presetGiven = true;
        } else if (option == "--s") {
            options.s = value();
        } else if (option == "--sweep") {
            options.sweep = sweepOf(value(), format);
        } else if (option == "--sweep-view") {
            options.flight = flightOf(value());
        } else if (option == "--map") {
            const std::string name = value();
            for (const MapMeasureEntry &entry : MapMeasures())
                if (name == entry.name)
                    options.map = entry.measure;
            if (!options.map)
                throw UsageError("--map takes " + style::Alternatives(MapMeasureNames()) + ": "
                                 + name);
        } else if (option == "--fps") {
            const std::string text = value();
            const auto fps = wholeNumber(text);
            // The range is checked on the whole number, before the value is stored; the * is
            // reached only when there is a number.
            if (!fps || *fps < MinimumFps || *fps > MaximumFps)
                throw UsageError("--fps takes " + std::to_string(MinimumFps) + " to "
                                 + std::to_string(MaximumFps) + " frames a second: " + text);
            options.fps = *fps;
            fpsGiven = true;
        } else if (option == "--points") {
            options.points = value();
            pointsGiven = true;
        } else if (option == "--length") {
            options.length = value();
            lengthGiven = true;
        } else if (option == "--size") {
            const std::string text = value();
            const auto [width, height] = numberPair(text, 'x', "--size");
            // Keeps both sides at 1 or more and within LargestSide before any picture is made from
            // them. The lower limit for a GIF is checked later, once the output's kind is known.
            if (width < 1 || height < 1 || width > LargestSide || height > LargestSide)
                throw UsageError("--size takes 1 to " + std::to_string(LargestSide)
                                 + " pixels each way: " + text);
            options.width = width;
            options.height = height;
            options.sizeGiven = true;
        } else if (option == "--origin") {
            options.origin = numberPair(value(), ',', "--origin");
        } else if (option == "--curve") {
            options.curveFile = value();
            // Reached by "--curve=" or an empty argument, which would otherwise count as a file
            // given.
            if (options.curveFile->empty())
                throw UsageError("--curve needs a file name");
        } else if (option == "--view") {
            const std::string text = value();
            options.view = ParseViewText(text);
            if (!options.view)
                throw UsageError("--view takes X,Y,SCALE, numbers written with a point, the "
                                 "scale above 0: "
                                 + text);
        } else if (option == "--threads") {
            const std::string text = value();
            options.threads = curlicue::ParseThreadCount(text);
            if (!options.threads)
                throw UsageError("--threads takes 1 to " + std::to_string(curlicue::MostThreads)
                                 + " threads: " + text);
        } else if (option == "--zoom") {
            const std::string text = value();
            try {
                // Read in the system's number format like --s, unlike the numbers inside --view,
                // which take a point.
                zoom = curlicue::ParseReal(text, format);
            } catch (const curlicue::ConversionError &error) {
                throw UsageError("--zoom: " + error.explained());
            }
            // Written as a negation so that a NaN, for which every ordered comparison is false, is
            // refused together with zero and negative factors.
            if (!(zoom > 0) || !std::isfinite(*zoom))
                throw UsageError("--zoom takes a factor above 0: " + text);
        } else if (style::IsStyleOption(option)) {
            const std::string text = value();
            try {
                // Applied at once, so that a bad value is reported while the command line is read,
                // even when a curve file's style is going to replace this one.
                style::SetStyleOption(options.style, option, text);
            } catch (const style::StyleError &error) {
                throw UsageError(error.message);
            }
            // The option and its text are kept as well, in the order given: takeCurveFile starts
            // from the file's style and applies this list over it. The list also tells
            // givesStyleOption what was really written.
            options.styleOptions.emplace_back(option, text);
        } else if (option == "--version") {
            options.version = true;
        } else if (option == "--fit") {
            options.fit = true;
        } else if (option == "--stats") {
            options.stats = true;
        } else if (option == "-o" || option == "--output") {
            options.output = value();
            if (options.output->empty())
                throw UsageError(option + " needs a file name (- for standard output)");
        } else if (option == "--format") {
            const std::string name = value();
            // An unknown name leaves the field empty, which the next line turns into an error.
            options.format = kindByName(lower(name));
            if (!options.format)
                throw UsageError("--format takes png, svg, csv or gif: " + name);
        } else {
            // Shows the argument as typed, with any "=value" that was split off above. i still
            // points at it, because no branch has asked for a value.
            throw UsageError("unknown argument: " + arguments[i]);
        }
        // Flags never call value(), so something like "--stats=1" would lose its value unnoticed
        // without this check. -h needs no mention, since an attached value is split off two-dash
        // names alone.
        if (attached
            && (option == "--fit" || option == "--stats" || option == "--help"
                || option == "--version"))
            throw UsageError(option + " takes no value");
    }
    // Done before the combinations are checked, so a text that cannot be read is reported ahead of
    // options that exclude each other.
    checkFieldTexts(options, format);
    if (options.fit && options.origin)
        throw UsageError("--origin and --fit exclude each other");
    if (options.view && (options.fit || options.origin || lengthGiven))
        throw UsageError("--view replaces --origin, --fit and --length: give one of them");
    // --size, --threads and the style options are not in this list: they may go with a curve file
    // and override what it gives. --zoom may too, and multiplies the file's view.
    if (options.curveFile
        && (presetGiven || options.s || pointsGiven || lengthGiven || options.origin || options.view
            || options.fit || options.sweep))
        throw UsageError("--curve gives the preset, S, the points, the length and the place: "
                         "not with --preset, --s, --points, --length, --origin, --view, --fit, "
                         "--sweep");
    if (options.flight && options.sweep)
        throw UsageError("--sweep-view and --sweep exclude each other: give one of them");
    if (options.flight && (options.view || options.fit || options.origin || lengthGiven))
        throw UsageError("--sweep-view replaces --view, --origin, --fit and --length: give one "
                         "of them");
    if (options.flight && options.curveFile)
        throw UsageError("--curve gives the place: not with --sweep-view");
    // The factor needs a scale to multiply. For --curve it can't be known yet whether the file has
    // a view, so takeCurveFile checks that after reading it.
    if (zoom && !options.view && !options.curveFile)
        throw UsageError("--zoom needs --view or --curve");
    options.zoom = zoom.value_or(1);
    // The view given by --view is scaled here, and a curve file's view in takeCurveFile. As --view
    // and --curve exclude each other, the factor is applied once: --view 0,0,2 with --zoom 10
    // gives a scale of 20.
    if (zoom && options.view) {
        options.view->scale *= *zoom;
        // Two finite factors can still leave the range of a double: 1e300 times 1e10 becomes
        // infinity, and 1e-300 times 1e-100 becomes 0.
        if (!std::isfinite(options.view->scale) || options.view->scale <= 0)
            throw UsageError("--zoom: the view's scale times the zoom is out of range");
    }
    if (options.fit && lengthGiven)
        throw UsageError("--fit and --length exclude each other: the fit chooses the scale");
    if (options.sweep && options.s)
        throw UsageError("--sweep replaces --s: give one of them");
    if (options.map && !options.sweep)
        throw UsageError("--map needs --sweep: it plots a measure against S");
    if (options.map && options.stats)
        throw UsageError("--map draws what --stats prints for a sweep: give one of them");
    if (options.map) {
        // --format comes before the name's extension, as it does for other outputs below. With
        // neither, kind is empty, which compares unequal to Svg, so --map without -o is refused
        // here too.
        const std::optional<OutputKind> kind = options.format   ? options.format
                                               : options.output ? kindOfName(*options.output)
                                                                : std::nullopt;
        if (kind != OutputKind::Svg)
            throw UsageError("--map writes an SVG picture: -o NAME.svg");
    }
    // The rate means something for an animation alone; fpsGiven is needed because fps has a
    // default.
    if (fpsGiven && !options.frames())
        throw UsageError("--fps needs --sweep or --sweep-view");
    if (options.output) {
        // Decided once, for the missing-format message and for the clash with --stats below.
        const bool toStandardOutput = writesToStandardOutput(*options.output);
        // The kind comes from --format, else from the extension. "-o /dev/stdout" has no extension
        // and is asked for --format, while "-o out.dat" is told which endings are accepted.
        if (options.format)
            options.outputKind = *options.format;
        else if (const auto kind = kindOfName(*options.output))
            options.outputKind = *kind;
        else if (toStandardOutput)
            throw UsageError("-o " + *options.output + " needs --format png, svg, csv or gif");
        else
            throw UsageError("-o: the output file must end in .png, .svg, .csv or .gif: "
                             + *options.output);
        // Statistics and output would be mixed in one stream and neither could be read back.
        if (toStandardOutput && options.stats)
            throw UsageError("--stats and -o " + *options.output
                             + " would both write to standard output");
        // Such a run writes one file per frame, so the name must hold a frame field. A sweep to
        // "-" with --format csv ends here with an error, as "-" has none. A map is left out
        // because it is one picture of the whole sweep, and a GIF because it holds all the frames.
        if (options.frames() && !options.map && options.outputKind != OutputKind::Gif) {
            options.frameFiles = frameFileNameOf(*options.output);
            if (!options.frameFiles)
                throw UsageError("a sweep writes a .gif, or one file per frame named with a "
                                 "field such as %04d: "
                                 + *options.output);
        }
        if (!options.frames() && options.outputKind == OutputKind::Gif)
            throw UsageError("an animated GIF needs --sweep or --sweep-view");
        // CSV is text and may be shown on a terminal; the other kinds are refused. A name with a
        // frame field is no real file name, so those are tested frame by frame below.
        if (options.outputKind != OutputKind::Csv && !options.frameFiles
            && output::namesTerminal(*options.output))
            throw UsageError("-o " + *options.output + ": " + kindName(options.outputKind)
                             + " data is not written to a terminal; write a file with -o FILE");
        // Tests every name the pattern produces, because a field can complete a terminal's name
        // for some frame number and not for others. The message gives the first frame that hits
        // one.
        if (options.outputKind != OutputKind::Csv && options.frameFiles && !options.map)
            for (std::int32_t frame = 0; frame < options.frames(); ++frame)
                if (const std::string name = (*options.frameFiles)(frame);
                    output::namesTerminal(name))
                    throw UsageError("-o " + *options.output + ": frame " + std::to_string(frame)
                                     + "'s file " + name + " is a terminal, and "
                                     + kindName(options.outputKind)
                                     + " data is not written to one; write files");
        // A curve file's size cannot slip past this check, although it is read later: --curve
        // excludes both --sweep and --sweep-view, and a GIF without either was refused above.
        if (options.outputKind == OutputKind::Gif
            && (options.width > picture::AnimatedGif::MaximumSide
                || options.height > picture::AnimatedGif::MaximumSide))
            throw UsageError("a GIF is at most " + std::to_string(picture::AnimatedGif::MaximumSide)
                             + " pixels each way");
    } else if (options.format) {
        throw UsageError("--format needs -o");
    }
    // A curve file may give the colormap; it is checked once the file is read.
    if (givesStyleOption(options, "--cycles") && !givesStyleOption(options, "--colormap")
        && !options.curveFile)
        throw UsageError("--cycles needs --colormap");
    // Judges the style from the command line. With --curve, main calls it again once the file's
    // style has been merged in, since that may bring a colormap or density this call cannot see.
    checkStyleFitsOutput(options);
    // Comes last, so that a more exact message about a wrong option wins over this general one.
    if (!options.output && !options.stats && !options.help && !options.version)
        throw UsageError("nothing to do: give -o FILE or --stats");
    return options;
}

// Looks in the list of options as written, not in the resulting style, so an option that merely
// repeats a default counts as given. The name has to include its dashes, as in "--cycles".
bool givesStyleOption(const CommandLine &options, const char *option)
{
    return std::any_of(options.styleOptions.begin(), options.styleOptions.end(),
                       [option](const auto &given) { return given.first == option; });
}

void checkStyleFitsOutput(const CommandLine &options)
{
    // Without an output file there is nothing a style could clash with, and the default style fits
    // every kind.
    if (!options.output || options.style.isDefault())
        return;
    // The option to blame: the first given, else the curve file's.
    const std::string option =
        options.styleOptions.empty() ? "--curve" : options.styleOptions.front().first;
    if (options.outputKind == OutputKind::Csv)
        throw UsageError(option
                         + ": a CSV list of lines has no style; give a style with a .png, "
                           ".svg or .gif output");
    // Applies whether density came from the command line or from a curve file. The other styles
    // pass for SVG, and PNG and GIF take any of them as far as this check goes.
    if (options.outputKind == OutputKind::Svg && options.style.density)
        throw UsageError("--density shades pixels, which an SVG drawing cannot hold; write a "
                         ".png");
}
