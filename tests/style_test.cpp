// Styles: their texts, and the styled rasters against slow references (the same segments drawn
// supersampled), whole and in bands.
#include "core/progress.h"
#include "core/style/colormap.h"
#include "core/style/colormaptables.h"
#include "core/style/density.h"
#include "core/style/indexedcolours.h"
#include "core/style/style.h"
#include "core/style/styledraster.h"
#include "core/styledpicture.h"
#include "engine/basics/boundingbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

using namespace style;

namespace {

// The helpers below share this picture size, and the value of pixel (x, y) is at y * Width + x in
// their vectors. The curve is fitted to it too, so a change here moves every reference with it.
constexpr int Width = 64, Height = 48;
// 12 each way makes 144 samples a pixel, so a reference coverage moves in steps of 1/144, about
// 0.007, which is finer than the tolerances it is held to.
constexpr int Supersampling = 12; // subsamples a pixel, each way

// Lets a drawing run to its end without reporting or stopping it.
struct NoProgress final : Progress {
    void checkpoint() override {}
};

// The options are applied in the order given to a default Style. A StyleError is not caught here,
// so a refused option fails the calling test instead of leaving it to go on with a half-set style.
Style parsed(std::initializer_list<std::pair<const char *, const char *>> options)
{
    Style style;
    for (const auto &[option, value] : options)
        SetStyleOption(style, option, value);
    return style;
}

// A curlicue of e of count segments fitted into the picture, in pixel coordinates: the more
// segments, the shorter each.
std::vector<PixelPoint> curveOf(int count)
{
    // The points are gathered before any is mapped, because the scale and offsets come from the
    // extent of the whole curve.
    std::vector<curlicue::CurvePoint> model;
    curlicue::BoundingBox<double> extent;
    curlicue::CurlicueGenerator generator(2.718281828459045, count);
    curlicue::CurvePoint start, end;
    while (generator.Next(start, end)) {
        // Only the first segment's start is kept, since each later one starts where the last
        // ended: n segments give n + 1 points.
        if (model.empty())
            model.push_back(start);
        model.push_back(end);
    }
    for (const curlicue::CurvePoint &point : model)
        extent.add(point.x, point.y);
    // The y term is subtracted because the model's y grows upwards and the rows count downwards;
    // offsetY is the row of the model's y = 0.
    const curlicue::ScaleMapping fit = curlicue::FitMappingOf(extent, Width, Height);
    std::vector<PixelPoint> points;
    for (const curlicue::CurvePoint &point : model)
        points.push_back({fit.scale * point.x + fit.offsetX, fit.offsetY - fit.scale * point.y});
    return points;
}

// For each pixel, the segments (by their end's index) that come within reach of it: what the
// references look through.
std::vector<std::vector<std::size_t>> segmentsNear(const std::vector<PixelPoint> &points,
                                                   double reach)
{
    // The lists come from bounding boxes, so they may name segments that miss the pixel, and the
    // callers still measure the distance. A subsample lies up to half a pixel from the pixel's
    // centre each way, so reach must be at least half the line's width plus 0.5, or covered
    // subsamples would be missed.
    std::vector<std::vector<std::size_t>> near(Width * Height);
    // Segment i runs from points[i - 1] to points[i]. Going upwards leaves each pixel's list in
    // the curve's order, which the colour reference needs to find the topmost segment.
    for (std::size_t i = 1; i < points.size(); ++i) {
        const PixelPoint a = points[i - 1], b = points[i];
        // The box is rounded outwards and then cut to the picture: x from 10.2 to 12.7 with a
        // reach of 2 gives columns 8 to 15. A segment wholly outside gets a left beyond its right,
        // or a top beyond its bottom, and is listed nowhere.
        const int left = std::max(0, int(std::floor(std::min(a.x, b.x) - reach)));
        const int right = std::min(Width - 1, int(std::ceil(std::max(a.x, b.x) + reach)));
        const int top = std::max(0, int(std::floor(std::min(a.y, b.y) - reach)));
        const int bottom = std::min(Height - 1, int(std::ceil(std::max(a.y, b.y) + reach)));
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                near[std::size_t(y * Width + x)].push_back(i);
    }
    return near;
}

// Clamping t to the segment gives the stroke round ends. From (0, 0) to (4, 0), the point (7, 4)
// has t = 28 / 16, cut to 1, and so a distance of 5 from the end (4, 0).
double distanceToSegment(double x, double y, PixelPoint a, PixelPoint b)
{
    // Here length is the squared length, which is what the projection divides by. A segment of no
    // length takes t = 0 and is measured as a point, without dividing by zero.
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t =
        length > 0 ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - x, a.y + t * dy - y);
}

// Calls covered(x, y, subsample) for each subsample of each pixel.
template <typename Visit>
void subsamples(Visit &&visit)
{
    // Pixel centres are at whole coordinates, so pixel x spans x - 0.5 to x + 0.5. The 12 samples
    // sit in the middle of equal cells, from x - 0.458 to x + 0.458, and none falls on a pixel's
    // edge.
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            for (int j = 0; j < Supersampling; ++j)
                for (int i = 0; i < Supersampling; ++i)
                    visit(x, y, x - 0.5 + (i + 0.5) / Supersampling,
                          y - 0.5 + (j + 0.5) / Supersampling);
}

// Draws all rows as one band. The raster is told the number of segments, one less than the points,
// and gets them in the curve's order, on which both the colour along the curve and which segment
// lies on top depend.
StyledRaster drawn(const Style &style, const std::vector<PixelPoint> &points)
{
    StyledRaster raster(style, Width, Height, 0, Height, std::int64_t(points.size()) - 1);
    for (std::size_t i = 1; i < points.size(); ++i)
        raster.add(points[i - 1], points[i]);
    return raster;
}

// The picture's rows as 0xAARRGGBB.
std::vector<Argb> colours(const StyledRaster &raster)
{
    // Taken once, after the last segment, so that all rows share one scale. A style that has none
    // passes a null pointer.
    const std::optional<DensityScaleMap> scale = raster.ownScale();
    // Room for four bytes a pixel, the most a row takes here; the layout tells ArgbRow how to read
    // them.
    std::vector<unsigned char> row(Width * 4);
    std::vector<Argb> pixels(Width * Height);
    for (int y = 0; y < Height; ++y) {
        raster.row(y, row.data(), scale ? &*scale : nullptr);
        ArgbRow(raster.layout(), row.data(), Width, pixels.data() + y * Width);
    }
    return pixels;
}

// The mean difference of the three channels, from 0 for equal colours to 1 for black against
// white; black against pure red is 1/3. Alpha is left out.
double channelDifference(Argb a, Argb b)
{
    return (std::abs(RedOf(a) - RedOf(b)) + std::abs(GreenOf(a) - GreenOf(b))
            + std::abs(BlueOf(a) - BlueOf(b)))
           / (3 * 255.0);
}

} // namespace

TEST(StyleText, ReadsEveryOptionAndWritesItBack)
{
    const Style style = parsed({{"--color", "#1F77b4"},
                                {"--background", "none"},
                                {"--width", "2.5"},
                                {"--colormap", "magma_r"},
                                {"--cycles", "3"},
                                {"--density", "eq"}});
    EXPECT_EQ(style.colour, 0x1F77B4u);
    EXPECT_FALSE(style.background);
    EXPECT_EQ(style.width, 2.5);
    ASSERT_TRUE(style.colormap);
    EXPECT_EQ(ColormapText(*style.colormap), "magma_r");
    EXPECT_EQ(style.colormap->cycles, 3);
    EXPECT_EQ(style.density, DensityScale::Equalised);
    // The round trip starts from a default Style, so an option that StyleOptions left out would
    // show as a difference.
    Style again;
    for (const auto &[option, value] : StyleOptions(style))
        SetStyleOption(again, option, value);
    EXPECT_EQ(again, style);
    // A default style writes no options at all.
    EXPECT_TRUE(StyleOptions(Style{}).empty());
    EXPECT_EQ(KindOf(Style{}), StyleKind::Plain);
    EXPECT_EQ(KindOf(parsed({{"--width", "1.5"}})), StyleKind::Lines);
    EXPECT_EQ(KindOf(parsed({{"--colormap", "grey"}})), StyleKind::Colourful);
    // This style has a colormap, a width and a density: density decides the kind over the others.
    EXPECT_EQ(KindOf(style), StyleKind::Density);
    // Names are read whatever their case, and each digit of a short colour is doubled: 0f8 is 00,
    // FF, 88.
    EXPECT_EQ(ParseColour("RebeccaPurple"), 0x663399u);
    EXPECT_EQ(ParseColour("#0f8"), 0x00FF88u);
    EXPECT_EQ(ParseColormap("gray"), ParseColormap("grey"));
}

// Goes through the table itself, so a map added to it is tested without a change here.
TEST(Colormaps, EachIsReadBackByItsNameForwardsAndBackwards)
{
    std::set<std::string> names;
    const auto entries = ColormapEntries();
    for (std::size_t row = 0; row < entries.size(); ++row) {
        const ColormapEntry &entry = entries[row];
        // insert gives false for a name already in the set.
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name << " is listed twice";
        for (const bool reversed : {false, true}) {
            // Cycles stay at 1 because a map's text does not carry them; with another number the
            // map read back would differ.
            const Colormap colormap{int(row), reversed, 1};
            EXPECT_EQ(ParseColormap(ColormapText(colormap)), colormap) << entry.name;
            const std::array<Rgb, 256> colours = ColormapColours(colormap);
            // With equal ends, a reversed map could not be told from a forward one by its ends.
            EXPECT_NE(colours.front(), colours.back()) << entry.name;
        }
    }
    EXPECT_EQ(ColormapNames().size(), ColormapEntries().size());
}

// A gradient's stops: read back from their text, each channel linear between two stops, the
// ends' colours beyond them, a hard edge where two stops share a position.
TEST(Colormaps, GradientsRunBetweenTheirStops)
{
    const std::optional<Colormap> black = ParseColormap("0:#000000,1:white");
    ASSERT_TRUE(black);
    EXPECT_EQ(ColormapColours(*black), ColormapColours(*ParseColormap("grey")));
    // The _r at the very end turns the whole gradient round and is no part of the last colour's
    // name. Written back, named colours become #RRGGBB, and both stops at 0.5 stay in their order,
    // which makes the hard edge.
    const std::optional<Colormap> edge = ParseColormap("0.25:red,0.5:#ff0000,0.5:blue,1:blue_r");
    ASSERT_TRUE(edge && edge->reversed);
    EXPECT_EQ(ColormapText(*edge), "0.25:#ff0000,0.5:#ff0000,0.5:#0000ff,1:#0000ff_r");
    EXPECT_EQ(ParseColormap(ColormapText(*edge)), edge);
    Colormap forwards = *edge;
    forwards.reversed = false;
    const std::array<Rgb, 256> colours = ColormapColours(forwards);
    EXPECT_EQ(colours[0], 0xFF0000u); // before the first stop
    // Entry i stands at i / 255: entry 0 is before the stop at 0.25 and takes its colour, entry
    // 127 is at 0.498, just before the edge, and entry 128 at 0.502, just after it.
    EXPECT_EQ(colours[127], 0xFF0000u);
    EXPECT_EQ(colours[128], 0x0000FFu);
    // Reversed, entry 0 is the forward map's entry 255.
    EXPECT_EQ(ColormapColours(*edge)[0], 0x0000FFu);
    const std::array<Rgb, 256> ramp = ColormapColours(*ParseColormap("0:#000000,1:#00ff00"));
    EXPECT_EQ(ramp[51], 0x003300u); // 51/255 of the way: 51
    // From a map: stops evenly apart, its colours there.
    const std::vector<ColourStop> stops = StopsOf(*ParseColormap("magma"), 5);
    // Five stops stand at 0, 0.25, 0.5, 0.75 and 1. The middle one falls at 0.5 * 255 = 127.5 and
    // takes entry 128.
    ASSERT_EQ(stops.size(), 5u);
    EXPECT_EQ(stops[2].position, 0.5);
    EXPECT_EQ(stops[2].colour, ColormapColours(*ParseColormap("magma"))[128]);
    EXPECT_EQ(stops.back().colour, ColormapColours(*ParseColormap("magma"))[255]);
}

TEST(StyleText, RefusesWhatIsNoStyleNamingTheOption)
{
    // The part all colormap messages share; the refused text follows it unchanged.
    const std::string Colormaps =
        "--colormap takes viridis, magma, inferno, plasma, cividis or grey, NAME_r reversed, or a "
        "gradient's 2 to 256 stops POSITION:COLOUR,... with positions from 0 to 1 in order, "
        "written with a point: ";
    // Messages are compared whole, so a change of wording in the options must be made here too.
    // The width nan has its own row because NaN is neither below 0.25 nor above 50, and a check
    // written as those two comparisons would let it through.
    const struct {
        const char *option, *value;
        std::string message;
    } mistakes[] = {
        {"--color", "#12345", "--color takes #RRGGBB or a CSS colour name: #12345"},
        {"--color", "none", "--color takes #RRGGBB or a CSS colour name: none"},
        {"--background", "reddish",
         "--background takes #RRGGBB, a CSS colour name or none: "
         "reddish"},
        {"--width", "0.2", "--width takes 0.25 to 50 pixels, written with a point: 0.2"},
        {"--width", "51", "--width takes 0.25 to 50 pixels, written with a point: 51"},
        {"--width", "1,5", "--width takes 0.25 to 50 pixels, written with a point: 1,5"},
        {"--width", "nan", "--width takes 0.25 to 50 pixels, written with a point: nan"},
        {"--colormap", "jet", Colormaps + "jet"},
        {"--colormap", "0:#000000", Colormaps + "0:#000000"},               // one stop
        {"--colormap", "0.5:red,0.2:blue", Colormaps + "0.5:red,0.2:blue"}, // out of order
        {"--colormap", "0:red,1.5:blue", Colormaps + "0:red,1.5:blue"},
        {"--colormap", "0:red,1:jet", Colormaps + "0:red,1:jet"},
        {"--colormap", "0:red,1:blue,", Colormaps + "0:red,1:blue,"},
        {"--colormap", "0,5:red,1:blue", Colormaps + "0,5:red,1:blue"},
        {"--cycles", "0", "--cycles takes a whole number from 1 to 1000: 0"},
        {"--density", "sqrt", "--density takes linear, log or eq: sqrt"},
    };
    for (const auto &mistake : mistakes) {
        Style style;
        try {
            SetStyleOption(style, mistake.option, mistake.value);
            // Reached only when nothing was thrown; without it an accepted mistake would pass
            // unnoticed.
            ADD_FAILURE() << mistake.option << " " << mistake.value << " was taken";
        } catch (const StyleError &error) {
            EXPECT_EQ(error.message, mistake.message);
        }
    }
}

// Strokes of each width, at a scale whose segments are several pixels long and at one whose
// segments are shorter than a pixel.
TEST(StyledRaster, LinesAreTheSupersampledStroke)
{
    for (const int segments : {60, 3000})
        for (const char *width : {"0.25", "1", "3"}) {
            const std::vector<PixelPoint> points = curveOf(segments);
            // Black on the default white makes every channel 1 minus the coverage, so reading red
            // is enough.
            const Style style = parsed({{"--color", "black"}, {"--width", width}});
            const std::vector<Argb> pixels = colours(drawn(style, points));
            const double half = std::stod(width) / 2;
            const auto near = segmentsNear(points, half + 1);
            std::vector<int> inside(Width * Height);
            // A subsample counts once however many segments cover it, so the reference is the
            // union of the strokes: crossings and joints get no darker. The return ends the work
            // for this subsample only.
            subsamples([&](int x, int y, double sx, double sy) {
                for (const std::size_t i : near[std::size_t(y * Width + x)])
                    if (distanceToSegment(sx, sy, points[i - 1], points[i]) < half) {
                        ++inside[std::size_t(y * Width + x)];
                        return;
                    }
            });
            double difference = 0;
            for (int p = 0; p < Width * Height; ++p) {
                // The expected brightness: 36 of 144 subsamples inside give 0.75.
                const double reference =
                    1 - double(inside[std::size_t(p)]) / (Supersampling * Supersampling);
                difference += std::abs(RedOf(pixels[std::size_t(p)]) / 255.0 - reference);
            }
            // The bound is on the mean over the whole picture, empty pixels included, and not on
            // any single pixel.
            EXPECT_LT(difference / (Width * Height), 0.02)
                << segments << " segments, width " << width;
        }
}

// Unlike the plain stroke, which segment covers a subsample matters here, so overlaps have to be
// resolved in the drawing's order.
TEST(StyledRaster, ColourAlongTheCurveIsTheSupersampledDrawing)
{
    const std::vector<PixelPoint> points = curveOf(200);
    const Style style = parsed({{"--colormap", "viridis"}, {"--width", "2"}});
    // A width of 2 reaches 1 from the line, and the other 1 takes in the subsamples away from the
    // pixel's centre.
    const auto near = segmentsNear(points, 2);
    const std::vector<Argb> pixels = colours(drawn(style, points));
    const std::array<Rgb, 256> map = ColormapColours(*style.colormap);
    // The last segment's index counted from 0: 201 points make 200 segments, the last being 199.
    const double last = double(points.size() - 2);
    // Each subsample takes the colour of the last segment over it, on white.
    std::vector<double> red(Width * Height), green(Width * Height), blue(Width * Height);
    subsamples([&](int x, int y, double sx, double sy) {
        Rgb colour = 0xFFFFFF;
        const std::vector<std::size_t> &candidates = near[std::size_t(y * Width + x)];
        // The list is in the curve's order, so going backwards the first segment found over the
        // subsample is the one drawn last.
        for (auto i = candidates.rbegin(); i != candidates.rend(); ++i)
            if (distanceToSegment(sx, sy, points[*i - 1], points[*i]) < 1) {
                // The list holds the index of each segment's end, so one less is the segment's own
                // index from 0; the last then gets the map's high end.
                colour = map[ColourIndexAlong(double(*i - 1), last, 1)];
                break;
            }
        const std::size_t p = std::size_t(y * Width + x);
        const double share = 1.0 / (Supersampling * Supersampling);
        // Each subsample adds 1/144 of its colour, white where no segment covers it, so the sums
        // are the pixel's mean colour.
        red[p] += RedOf(colour) * share;
        green[p] += GreenOf(colour) * share;
        blue[p] += BlueOf(colour) * share;
    });
    double difference = 0;
    for (std::size_t p = 0; p < pixels.size(); ++p)
        difference += (std::abs(RedOf(pixels[p]) - red[p]) + std::abs(GreenOf(pixels[p]) - green[p])
                       + std::abs(BlueOf(pixels[p]) - blue[p]))
                      / (3 * 255.0);
    EXPECT_LT(difference / double(pixels.size()), 0.01);
}

// The summed coverage against the area of each segment's band inside each pixel, for segments
// longer and shorter than a pixel; the whole area is the line's length times its width.
TEST(StyledRaster, DensityIsTheLinesAreaInEachPixel)
{
    for (const int segments : {60, 5000}) {
        const std::vector<PixelPoint> points = curveOf(segments);
        const auto near = segmentsNear(points, 1);
        const Style style = parsed({{"--density", "linear"}});
        StyledRaster raster = drawn(style, points);
        std::vector<double> values(Width * Height);
        // The lambda is compiled for each type of layer the raster can hold, and the if constexpr
        // keeps value() from being asked of a type other than DensityLayer.
        raster.visit(0, [&](auto &layer) {
            if constexpr (std::is_same_v<std::decay_t<decltype(layer)>, DensityLayer>)
                for (int y = 0; y < Height; ++y)
                    for (int x = 0; x < Width; ++x)
                        values[std::size_t(y * Width + x)] = layer.value(x, y);
        });
        std::vector<double> reference(Width * Height);
        // Here each segment over a subsample adds to it, with no early return, since density sums
        // the passes. The bands have flat ends, and along < length leaves the end itself to the
        // next segment, so a straight joint is not counted twice.
        subsamples([&](int x, int y, double sx, double sy) {
            for (const std::size_t i : near[std::size_t(y * Width + x)]) {
                const PixelPoint a = points[i - 1], b = points[i];
                const double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
                // The sample's offset projected on the segment, and its distance from the
                // segment's line by the cross product. From (0, 0) to (2, 0), the sample (0.5,
                // 0.25) has along 0.5 and across 0.25, so it is inside the band one pixel wide.
                const double along = ((sx - a.x) * dx + (sy - a.y) * dy) / length;
                const double across = std::abs((sx - a.x) * dy - (sy - a.y) * dx) / length;
                if (along >= 0 && along < length && across < 0.5)
                    reference[std::size_t(y * Width + x)] += 1.0 / (Supersampling * Supersampling);
            }
        });
        double total = 0, length = 0, difference = 0, lined = 0;
        for (std::size_t p = 0; p < values.size(); ++p) {
            total += values[p];
            difference += std::abs(values[p] - reference[p]);
            lined += reference[p];
        }
        for (std::size_t i = 1; i < points.size(); ++i)
            length += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
        // At a width of 1 the area equals the length. This holds almost exactly, without the
        // sampling error of the reference, and only while the whole curve lies inside the picture,
        // as curveOf's fit provides.
        EXPECT_NEAR(total, length, 1e-9 * length) << segments << " segments";
        // The differences are taken relative to the drawn area and not to the pixel count, so
        // empty pixels do not dilute them.
        EXPECT_LT(difference / lined, 0.1) << segments << " segments";
    }
}

// A picture drawn in bands of a few rows, the curve drawn again for each, is the picture drawn
// whole, to the byte, in every kind of style (density's scale spans all bands).
TEST(StyledRows, BandsGiveThePictureDrawnWhole)
{
    const curlicue::DrawRequest request{2.718281828459045, 30000, 1};
    const ScaleMapping mapping{3.5, 40, 30};
    // Between them the styles cover lines, colour with and without a background, and density with
    // two scales, each with its own way of filling a row.
    for (const Style &style :
         {parsed({{"--width", "1.5"}}), parsed({{"--colormap", "plasma"}, {"--cycles", "2"}}),
          parsed({{"--colormap", "inferno"}, {"--background", "none"}}),
          parsed({{"--density", "eq"}}), parsed({{"--density", "log"}, {"--width", "0.5"}})}) {
        NoProgress progress;
        StyledRows whole(style, request, mapping, 120, 90, nullptr, nullptr, progress);
        // The 7 is the rows in a band: 90 rows make 12 full bands and one of 6, the 13 expected
        // below. Without it the picture is a single band.
        StyledRows banded(style, request, mapping, 120, 90, nullptr, nullptr, progress, 7);
        ASSERT_EQ(whole.bands(), 1);
        ASSERT_EQ(banded.bands(), 13);
        const std::size_t bytes = 120 * std::size_t(whole.layout().bytesPerPixel());
        // Rows are asked for from the top down, so banded passes through its bands in order while
        // whole keeps its one.
        for (int y = 0; y < 90; ++y)
            ASSERT_EQ(std::memcmp(whole.row(y), banded.row(y), bytes), 0)
                << "row " << y << " of " << StyleOptions(style).front().first;
    }
}

// Alpha is the top byte of an Argb: 0 where nothing was drawn, 0xFF where the picture is opaque.
TEST(StyledRaster, NoBackgroundIsTransparentWhereNoLinePasses)
{
    const std::vector<PixelPoint> points = curveOf(40);
    for (const Style &style :
         {parsed({{"--background", "none"}, {"--color", "navy"}, {"--width", "3"}}),
          parsed({{"--background", "none"}, {"--colormap", "cividis"}, {"--width", "3"}}),
          parsed({{"--background", "none"}, {"--density", "log"}})}) {
        const std::vector<Argb> pixels = colours(drawn(style, points));
        EXPECT_EQ(pixels[0] >> 24, 0u); // a corner, far from the curve
        EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(),
                                [](Argb pixel) { return (pixel >> 24) == 0xFF; }));
        // Whether the rows carry transparency follows from the style alone, before anything is
        // drawn.
        EXPECT_TRUE(LayoutOf(style).transparent());
    }
    EXPECT_FALSE(LayoutOf(parsed({{"--colormap", "cividis"}})).transparent());
}

// The curve's first segment has the map's low end, its last the high end, however it runs.
TEST(StyledRaster, ColourRunsFromTheMapsLowEndToItsHigh)
{
    for (const Style &style :
         {parsed({{"--colormap", "viridis"}, {"--width", "5"}}),
          parsed({{"--colormap", "magma_r"}, {"--width", "5"}}),
          parsed({{"--colormap", "grey"}, {"--cycles", "4"}, {"--width", "5"}})}) {
        // The checks use the map as reversed by its own _r, so its front is the low end for
        // magma_r as well.
        const std::array<Rgb, 256> map = ColormapColours(*style.colormap);
        // Two segments far apart, each wide enough to cover its middle pixel whole.
        const std::vector<PixelPoint> points = {{8, 10}, {14, 10}, {50, 40}, {56, 40}};
        // A third segment joins the two, from (14, 10) to (50, 40). Its round end reaches 2.5 back
        // to x = 11.5, just where pixel 11 ends, so that pixel keeps the first segment's colour;
        // at the other end the last segment lies on top.
        const std::vector<Argb> pixels = colours(drawn(style, points));
        EXPECT_EQ(pixels[10 * Width + 11] & 0xFFFFFF, map.front());
        EXPECT_EQ(pixels[40 * Width + 53] & 0xFFFFFF, map.back());
    }
    EXPECT_EQ(ColourIndexAlong(0, 99, 3), 0u);
    // 33 / 99 * 3 is exactly one cycle, which reads as the end of the first and not as the start
    // of the second.
    EXPECT_EQ(ColourIndexAlong(33, 99, 3), 255u); // a cycle ends on the high end
    EXPECT_EQ(ColourIndexAlong(99, 99, 3), 255u);
}

// The coverages rise from 0.01 to about 21,000, so each scale is tried over more than six powers
// of ten.
TEST(DensityScale, RisesWithTheCoverageFromTheFirstLevelToTheLast)
{
    DensityMeasures measures;
    std::vector<double> values;
    for (int i = 1; i <= 1000; ++i)
        values.push_back(std::pow(1.01, i) - 1);
    // A map is built from the measures, so every value has to be added before the first map is
    // made.
    for (const double value : values)
        measures.add(value);
    for (const DensityScale scale :
         {DensityScale::Linear, DensityScale::Log, DensityScale::Equalised}) {
        const DensityScaleMap map(scale, measures);
        EXPECT_EQ(map.level(0), 0);
        EXPECT_EQ(map.level(values.back()), DensityLevels);
        // Starting at 1 also checks that the faintest coverage is kept apart from level 0, which
        // an uncovered pixel has.
        int previous = 1;
        for (const double value : values) {
            const int level = map.level(value);
            EXPECT_GE(level, previous) << DensityScaleText(scale) << " at " << value;
            previous = level;
        }
    }
    // Equalised, each level holds about as many pixels.
    const DensityScaleMap equalised(DensityScale::Equalised, measures);
    // values[499] is the 500th of 1000, so half the pixels are at or below it and its level is
    // near the middle. Its coverage, about 144, is less than a hundredth of the top one, so a
    // linear scale would put it near the bottom.
    EXPECT_NEAR(equalised.level(values[499]), 128, 3);
}

// An animation's frames in the style's one palette: a palette picture keeps its indices; colour
// along the curve takes the nearest colour; no background is the transparent index.
TEST(IndexedColours, GiveEveryFrameTheStylesPalette)
{
    const IndexedColours lines(parsed({{"--color", "navy"}}));
    EXPECT_EQ(lines.palette().size(), 256u);
    EXPECT_FALSE(lines.transparentIndex());
    // In a one-colour style the row's bytes are already palette indices and must come through
    // unchanged.
    const unsigned char levels[] = {0, 100, 255};
    unsigned char indices[3];
    lines.indexRow(levels, 3, indices);
    EXPECT_EQ(std::vector<int>(indices, indices + 3), (std::vector<int>{0, 100, 255}));

    const IndexedColours colourful(parsed({{"--colormap", "viridis"}, {"--background", "black"}}));
    EXPECT_EQ(colourful.palette().size(), 256u);
    // The default colormap's high end serves as the test colour for both viridis palettes below.
    const Rgb high = ColormapColours(Colormap{}).back();
    const unsigned char rgb[] = {0,
                                 0,
                                 0,
                                 std::uint8_t(RedOf(high)),
                                 std::uint8_t(GreenOf(high)),
                                 std::uint8_t(BlueOf(high))};
    // Three bytes a pixel here. The background must be in the palette exactly, while the map's
    // colour may be off by 0.02, about 15 steps summed over the three channels.
    colourful.indexRow(rgb, 2, indices);
    EXPECT_EQ(colourful.palette()[indices[0]], 0u);
    EXPECT_LT(channelDifference(colourful.palette()[indices[1]], high), 0.02);

    const IndexedColours clear(parsed({{"--colormap", "viridis"}, {"--background", "none"}}));
    ASSERT_EQ(clear.transparentIndex(), 0);
    // Four bytes a pixel, alpha last. A palette index is either transparent or not, so a partly
    // covered pixel goes one way: alpha 100 becomes the transparent index whatever its colour, and
    // alpha 200 keeps its colour.
    const unsigned char rgba[] = {9,
                                  9,
                                  9,
                                  100,
                                  std::uint8_t(RedOf(high)),
                                  std::uint8_t(GreenOf(high)),
                                  std::uint8_t(BlueOf(high)),
                                  200};
    clear.indexRow(rgba, 2, indices);
    EXPECT_EQ(indices[0], 0);
    EXPECT_NE(indices[1], 0);
    EXPECT_LT(channelDifference(clear.palette()[indices[1]], high), 0.02);
}
