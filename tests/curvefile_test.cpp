// Curve files: what is written reads back the same, and what cannot be read is refused with a
// message naming the file and, where it can, the line.
#include "curvefile/curvefile.h"

#include <gtest/gtest.h>

namespace {

CurveFile parse(const char *text)
{
    return parseCurveFile(QByteArray(text), QStringLiteral("c.volutra"));
}

std::string refusal(const char *text)
{
    try {
        parse(text);
    } catch (const CurveFileError &error) {
        return error.what();
    }
    return "read";
}

} // namespace

TEST(CurveFile, WhatIsWrittenReadsBackTheSame)
{
    CurveFile curve;
    curve.preset = 12;
    curve.s = "-0.4321e-3";
    curve.points = "$FF";
    curve.length = "3";
    curve.view = curlicue::CurveView{0.1, -2.5e-17, 1.7976931348623157e308};
    curve.size = std::pair{720, 480};
    curve.animation = CurveAnimation{"2.7", "2.72", 7, 30, false, true};
    const CurveFile read = parseCurveFile(curveFileBytes(curve), QStringLiteral("c.volutra"));
    EXPECT_EQ(read.preset, 12);
    EXPECT_EQ(read.s, curve.s);
    EXPECT_EQ(read.points, "$FF");
    EXPECT_EQ(read.length, "3");
    EXPECT_EQ(read.view, curve.view); // to the bit
    EXPECT_FALSE(read.origin);
    EXPECT_EQ(read.size, curve.size);
    ASSERT_TRUE(read.animation);
    EXPECT_EQ(read.animation->frames, 7);
    EXPECT_EQ(read.animation->fps, 30);
    EXPECT_FALSE(read.animation->loop);
    EXPECT_TRUE(read.animation->backAndForth);

    curve.view.reset();
    curve.origin = std::pair{-2147483647 - 1, 2147483647};
    curve.animation.reset();
    const CurveFile atOrigin = parseCurveFile(curveFileBytes(curve), QStringLiteral("c.volutra"));
    EXPECT_EQ(atOrigin.origin, curve.origin);
    EXPECT_FALSE(atOrigin.animation);
    // The least of files: a preset, every other key as a new window has it.
    const CurveFile least = parse("{\"volutra\": 1, \"preset\": \"e\"}");
    EXPECT_EQ(least.preset, 9);
    EXPECT_EQ(least.points, "10000");
}

TEST(CurveFile, WhatCannotBeReadIsRefusedNamingTheLine)
{
    const struct {
        const char *text;
        const char *message;
    } cases[] = {
        {"{\n\"volutra\": 1,\n\"preset\": \"pi\"\n", "c.volutra, line 4: unterminated object"},
        {"[1, 2]", "c.volutra: not a Volutra curve file"},
        {"{\"preset\": \"pi\"}", "c.volutra: not a Volutra curve file"},
        {"{\n\"volutra\": 2\n}", "c.volutra, line 2: a curve file of version 2, which is newer "
                                 "than this Volutra reads (1)"},
        {"{\"volutra\": 1,\n\"preset\": \"tau\"}", "c.volutra, line 2: unknown preset \"tau\""},
        {"{\"volutra\": 1, \"preset\": \"user\"}", "c.volutra, line 1: the user entry needs its "
                                                   "\"s\""},
        {"{\"volutra\": 1,\n\n\"points\": 100}", "c.volutra, line 3: \"points\" is to be a text"},
        {"{\"volutra\": 1, \"view\": \"1,2\"}", "c.volutra, line 1: \"view\" is to be X,Y,SCALE, "
                                                "the scale above 0"},
        {"{\"volutra\": 1, \"origin\": [1, 2], \"view\": \"1,2,3\"}",
         "c.volutra, line 1: a curve has an \"origin\" or a \"view\", not both"},
        {"{\"volutra\": 1, \"origin\": [1.5, 2]}", "c.volutra, line 1: \"origin\" is to be two "
                                                   "whole numbers, [x, y]"},
        {"{\"volutra\": 1, \"size\": [0, 2]}", "c.volutra, line 1: \"size\" is to be two whole "
                                               "numbers from 1 to 100000, [width, height]"},
        // The size has --size's limit; numbers far out of range are refused, not converted.
        {"{\"volutra\": 1, \"size\": [200000, 200000]}",
         "c.volutra, line 1: \"size\" is to be two whole numbers from 1 to 100000, [width, "
         "height]"},
        {"{\"volutra\": 1, \"size\": [1, 2147483647]}",
         "c.volutra, line 1: \"size\" is to be two whole numbers from 1 to 100000, [width, "
         "height]"},
        {"{\"volutra\": 1, \"origin\": [1e300, 2]}", "c.volutra, line 1: \"origin\" is to be two "
                                                     "whole numbers, [x, y]"},
        {"{\"volutra\": 1, \"animation\": {\"fps\": 2147483648}}",
         "c.volutra, line 1: \"fps\" is to be a whole number from 1 to 100"},
        {"{\"volutra\": 1e300}", "c.volutra, line 1: \"volutra\" is to be a whole number from 1 "
                                 "to 1073741824"},
        {"{\"volutra\": 1, \"animation\": {\"frames\": 1}}",
         "c.volutra, line 1: \"frames\" is to be a whole number from 2 to 100000"},
        {"{\"volutra\": 1, \"animation\": {\"loop\": \"yes\"}}",
         "c.volutra, line 1: \"loop\" is to be true or false"},
        // The texts are numbers as the fields take them, refused naming the key and its line.
        {"{\"volutra\": 1,\n\"preset\": \"e\", \"points\": \"abc\"}",
         "c.volutra, line 2: \"points\": \"abc\" is an invalid integer"},
        {"{\"volutra\": 1,\n\"length\": \"\"}", "c.volutra, line 2: \"length\" is empty"},
        {"{\"volutra\": 1, \"points\": \"a\\u0000b\u001b[2J\"}",
         "c.volutra, line 1: \"points\": \"a\\u0000b\\u001b[2J\" is an invalid integer"},
        {"{\"volutra\": 1, \"preset\": \"user\", \"s\": \"0,5\"}",
         "c.volutra, line 1: \"s\": \"0,5\" is an invalid float"},
        {"{\"volutra\": 1, \"animation\": {\"to\": \"2.7x\"}}",
         "c.volutra, line 1: \"to\": \"2.7x\" is an invalid float"},
        // The line is the key's own, not that of a value spelt like it.
        {"{\"volutra\": 1, \"preset\": \"e\", \"s\": \"points\",\n\n\"points\": \"x\"}",
         "c.volutra, line 3: \"points\": \"x\" is an invalid integer"},
        // Keys it does not have are mistakes; cycles need their colormap.
        {"{\"volutra\": 1,\n\"poitns\": \"5\"}", "c.volutra, line 2: unknown key \"poitns\""},
        {"{\"volutra\": 1, \"style\": {\n\"colour\": \"red\"}}",
         "c.volutra, line 2: unknown key \"colour\""},
        {"{\"volutra\": 1, \"animation\": {\"speed\": 2}}",
         "c.volutra, line 1: unknown key \"speed\""},
        {"{\"volutra\": 1, \"style\": {\"cycles\": 2}}",
         "c.volutra, line 1: \"cycles\" needs \"colormap\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(refusal(c.text), c.message) << c.text;
    // A number's text too long says so.
    const std::string digits(300, '1');
    EXPECT_EQ(refusal(("{\"volutra\": 1, \"points\": \"" + digits + "\"}").c_str()),
              "c.volutra, line 1: \"points\": \"" + digits
                  + "\" is an invalid integer (a number is at most 255 characters long)");
}

// Where a key stands twice, the message names the line of the one read.
TEST(CurveFile, ATwiceGivenKeyIsNamedWhereItIsRead)
{
    const CurveFile read = parse("{\"volutra\": 1,\n\"points\": \"7\",\n\"points\": \"8\"}");
    const std::string used = read.points == "8" ? "3" : "2";
    EXPECT_EQ(refusal("{\"volutra\": 1,\n\"points\": \"x\",\n\"points\": \"y\"}"),
              "c.volutra, line " + used + ": \"points\": \"" + (used == "3" ? "y" : "x")
                  + "\" is an invalid integer");
}

// A device or a FIFO, which has no size to look at first, is refused once it gives too much.
TEST(CurveFile, AnEndlessFileIsTooLarge)
{
    try {
        readCurveFile(QStringLiteral("/dev/zero"));
        FAIL();
    } catch (const CurveFileError &error) {
        EXPECT_EQ(std::string(error.what()), "/dev/zero: too large for a curve file");
    }
}

TEST(CurveFile, AFileThatCannotBeOpenedSaysWhy)
{
    try {
        readCurveFile(QStringLiteral("/nonexistent-folder/c.volutra"));
        FAIL();
    } catch (const CurveFileError &error) {
        EXPECT_EQ(
            std::string(error.what()),
            "Unable to open file \"/nonexistent-folder/c.volutra\": No such file or directory");
    }
}
