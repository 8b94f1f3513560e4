// A drawing counted before it is written: the count is the bytes the drawing then writes.
#include "core/renderer.h"
#include "engine/numbertext.h"
#include "tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class NoProgress final : public Progress {
    void checkpoint() override {}
};

// A file that is missing or cannot be examined counts as 0 bytes, so the check after the counting
// run holds whether publish() leaves an empty file or none.
std::uint64_t fileSize(const std::string &name)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(std::filesystem::u8path(name), error);
    return error ? 0 : size;
}

struct Case {
    const char *name;
    OutputKind kind;
    const char *colormap; // colour along the curve in this map; empty: the plain drawing
    bool offThePicture;   // the origin far outside, so that every number is long
};

class CountedOutput : public testing::TestWithParam<Case> {};

// Renders the same options twice into the same name, first counting and then writing. The order
// matters: the size of 0 has to be checked before the second run fills the file.
TEST_P(CountedOutput, IsTheBytesWritten)
{
    const Case &c = GetParam();
    const ScratchFolder folder;
    RenderOptions options;
    options.preset = 9; // e
    options.points = "30000";
    options.outputKind = c.kind;
    if (c.offThePicture)
        options.origin = std::pair{-1000000, 2000000};
    // Tests the first character, so the empty string skips the option and leaves the plain
    // drawing.
    if (*c.colormap) {
        ASSERT_TRUE(style::SetStyleOption(options.style, "--colormap", c.colormap));
    }
    const std::string output = folder.file("drawing");
    options.output = output;
    const curlicue::NumberFormat format{".", ","};
    NoProgress progress;

    options.countOutput = true;
    RenderResult counted = render(options, format, progress);
    ASSERT_EQ(counted.files.size(), 1u);
    // The count is taken from the file object before publish(), as the figure the written file has
    // to match.
    const std::uint64_t count = counted.files.front().bytesWritten();
    counted.files.front().publish();
    EXPECT_EQ(fileSize(output), 0u) << "counting writes nothing";

    options.countOutput = false;
    RenderResult written = render(options, format, progress);
    written.files.front().publish();
    EXPECT_EQ(fileSize(output), count);
    // More than 150000 bytes, five for each of the 30000 points, so that two equal but nearly
    // empty results cannot pass.
    EXPECT_GT(count, 30000u * 5);
}

INSTANTIATE_TEST_SUITE_P(Outputs, CountedOutput,
                         testing::Values(Case{"Svg", OutputKind::Svg, "", false},
                                         Case{"SvgOffThePicture", OutputKind::Svg, "", true},
                                         Case{"StyledSvg", OutputKind::Svg, "viridis", false},
                                         Case{"Csv", OutputKind::Csv, "", true}),
                         [](const testing::TestParamInfo<Case> &info) {
                             // Names each case in the test's output, as in
                             // Outputs/CountedOutput.IsTheBytesWritten/StyledSvg.
                             return std::string(info.param.name);
                         });

} // namespace
