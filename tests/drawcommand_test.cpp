#include "engine/drawcommand.h"
#include "engine/presets.h"
#include "engine/textdrawview.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace curlicue;

namespace {

struct RecordingSurface : DrawSurface {
    std::int32_t width = 900, height = 600;
    int prepares = 0;
    std::vector<PixelLine> lines;

    std::int32_t Width() const override { return width; }
    std::int32_t Height() const override { return height; }
    void Prepare() override
    {
        ++prepares;
        lines.clear();
    }
    void DrawLine(const PixelLine &line) override { lines.push_back(line); }
};

struct DrawCommand : ::testing::Test {
    TextDrawView view;
    RecordingSurface surface;
    NumberFormat format;

    void draw() { RunDrawCommand(view, surface, format); }
    Origin firstPoint() const
    {
        return {std::int32_t(surface.lines.at(0).X1), std::int32_t(surface.lines.at(0).Y1)};
    }
};

TEST_F(DrawCommand, ReportsTheFirstEmptyFieldOnlyAndDoesNothingElse)
{
    const struct {
        const char *s, *points, *length, *message;
    } cases[] = {
        {"", "", "", "Value for S is missing!"},
        {"1", "", "", "Number of points is missing!"},
        {"1", "10", "", "Line length is missing!"},
        {"", "10", "1", "Value for S is missing!"},
    };
    for (const auto &c : cases) {
        view.s = c.s;
        view.points = c.points;
        view.length = c.length;
        view.inputErrors.clear();
        draw();
        EXPECT_EQ(view.inputErrors, std::vector<std::string>{c.message});
    }
    EXPECT_EQ(surface.prepares, 0);
    EXPECT_EQ(view.positionButtonsEnabled, 0);
}

TEST_F(DrawCommand, BlankTextIsNotMissingButFailsToConvert)
{
    view.s = "   ";
    EXPECT_THROW(draw(), ConversionError);
    EXPECT_TRUE(view.inputErrors.empty());
}

TEST_F(DrawCommand, ConversionErrorLeavesSurfaceOriginAndButtonsUntouched)
{
    view.placement = {33, 44, false};
    const struct {
        const char *s, *points, *length, *message;
    } cases[] = {
        {"abc", "10", "1", "\"abc\" is an invalid float"},
        {"1", "abc", "1", "\"abc\" is an invalid integer"},
        {"1", "10", "1x", "\"1x\" is an invalid integer"},
        {"3.14", "abc", "x", "\"abc\" is an invalid integer"}, // conversions run in order
    };
    for (const auto &c : cases) {
        view.s = c.s;
        view.points = c.points;
        view.length = c.length;
        try {
            draw();
            ADD_FAILURE() << c.message;
        } catch (const ConversionError &error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    EXPECT_EQ(surface.prepares, 0);
    EXPECT_EQ(view.positionButtonsEnabled, 0);
    EXPECT_EQ(view.placement.iOriginX, 33);
    EXPECT_EQ(view.placement.iOriginY, 44);
    EXPECT_FALSE(view.placement.bResetOrigin);
}

TEST_F(DrawCommand, ArithmeticErrorKeepsTheSegmentsDrawnAndTheFlagAndButtons)
{
    const struct {
        const char *s;
        std::size_t segments;
    } cases[] = {{"1e308", 1}, {"-Inf", 1}, {"nan", 2}};
    for (const auto &c : cases) {
        view.s = c.s;
        view.placement = {5, 6, false};
        EXPECT_THROW(draw(), ArithmeticError) << c.s;
        EXPECT_EQ(surface.lines.size(), c.segments) << c.s;
        EXPECT_EQ(surface.lines.at(0), (PixelLine{5, 6, 6, 6}));
        EXPECT_FALSE(view.placement.bResetOrigin);
    }
    EXPECT_EQ(view.positionButtonsEnabled, 0);
}

TEST_F(DrawCommand, DrawsAtThePresetDefaultAndNudgesAccumulate)
{
    draw();
    EXPECT_EQ(surface.lines.size(), 10000u);
    EXPECT_EQ(surface.lines[0], (PixelLine{225, 25, 226, 25}));
    EXPECT_EQ(view.positionButtonsEnabled, 1);
    EXPECT_TRUE(view.placement.bResetOrigin);

    view.placement.NudgeUp();
    draw();
    EXPECT_EQ(firstPoint(), (Origin{225, 15}));
    view.placement.NudgeUp();
    draw();
    EXPECT_EQ(firstPoint(), (Origin{225, 5}));
    draw();
    EXPECT_EQ(firstPoint(), (Origin{225, 25}));

    // A nudge after a change of preset moves the last drawing's origin.
    view.preset = 2;
    view.placement.NudgeLeft();
    draw();
    EXPECT_EQ(firstPoint(), (Origin{215, 25}));
    draw();
    EXPECT_EQ(firstPoint(), (Origin{675, 450}));
}

TEST_F(DrawCommand, SquareRootOfTwoStartsAtThreeQuartersOfTheArea)
{
    view.preset = 2;
    view.s = "1.41421356237309";
    draw();
    EXPECT_EQ(surface.lines.at(0), (PixelLine{675, 450, 676, 450}));
}

TEST_F(DrawCommand, NoPointsClearsEnablesAndAppliesNoDefault)
{
    view.points = "0";
    draw();
    EXPECT_EQ(surface.prepares, 1);
    EXPECT_TRUE(surface.lines.empty());
    EXPECT_EQ(view.positionButtonsEnabled, 1);
    EXPECT_TRUE(view.placement.bResetOrigin);
    view.placement.NudgeRight();
    view.points = "1";
    draw();
    EXPECT_EQ(firstPoint(), (Origin{10, 0}));
}

TEST_F(DrawCommand, NudgeWhoseDrawingFailsKeepsTheMovedOrigin)
{
    draw();
    view.placement.NudgeDown();
    view.length = "";
    draw();
    EXPECT_EQ(view.inputErrors.size(), 1u);
    view.length = "1";
    draw();
    EXPECT_EQ(firstPoint(), (Origin{225, 35}));
}

TEST(DefaultOrigin, FollowsTheAreaForEachPreset)
{
    const Origin at900x600[] = {{225, 25},  {300, 120}, {675, 450}, {225, 200}, {450, 200},
                                {300, 300}, {300, 400}, {450, 300}, {600, 400}, {600, 300},
                                {450, 300}, {450, 580}, {450, 300}};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(DefaultOrigin(i, 900, 600), at900x600[i]) << i;
    EXPECT_EQ(DefaultOrigin(-1, 900, 600), (Origin{450, 300}));
    EXPECT_EQ(DefaultOrigin(99, 720, 480), (Origin{360, 240}));
    EXPECT_EQ(DefaultOrigin(2, 721, 481), (Origin{540, 360}));
    // The multiplication comes first and does not overflow.
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    EXPECT_EQ(DefaultOrigin(2, big, big), (Origin{1610612735, 1610612735}));
}

TEST(Placement, NudgesAreUnboundedAndWrapAtThe32BitLimits)
{
    const std::int32_t max = std::numeric_limits<std::int32_t>::max();
    const std::int32_t min = std::numeric_limits<std::int32_t>::min();
    Placement placement{max - 5, min + 5, true};
    placement.NudgeRight();
    EXPECT_FALSE(placement.bResetOrigin);
    EXPECT_EQ(placement.iOriginX, min + 4);
    placement.NudgeUp();
    EXPECT_EQ(placement.iOriginY, max - 4);
    placement.NudgeLeft();
    placement.NudgeDown();
    EXPECT_EQ(placement.iOriginX, max - 5);
    EXPECT_EQ(placement.iOriginY, min + 5);
}

} // namespace
