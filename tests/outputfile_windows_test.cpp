// Writing files on Windows: a replaced file keeps its attributes and gets its new bytes only
// once whole; a name that changes between the steps is never overwritten unseen; devices are
// written into, never replaced; no temporary file is left behind, whatever happens.
#include "core/output/outputfile.h"
#include "platform/replacesteps.h"
#include "tests/replacerace.h"
#include "tests/scratchfolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using output::OutputError;
using output::OutputFile;
using output::ReplaceStep;

namespace {

std::wstring wide(const std::string &utf8)
{
    return std::filesystem::u8path(utf8).wstring();
}

std::string readAll(const std::string &path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string &path, const std::string &bytes)
{
    std::ofstream(std::filesystem::u8path(path), std::ios::binary) << bytes;
}

// The names in the folder that start with a dot: the temporary files' pattern.
int temporaryFilesIn(const std::string &folder)
{
    int count = 0;
    for (const auto &entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder)))
        count += entry.path().filename().wstring().front() == L'.';
    return count;
}

void publish(const std::string &name, const std::string &bytes)
{
    OutputFile file(name);
    file.write(bytes);
    file.publish();
}

TEST(WindowsOutput, ReplacesAFileKeepingItsAttributes)
{
    const ScratchFolder folder;
    const std::string target = folder.file("kept.csv");
    writeFile(target, "old\n");
    ASSERT_TRUE(
        SetFileAttributesW(wide(target).c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    publish(target, "new\n");
    EXPECT_EQ(readAll(target), "new\n");
    EXPECT_TRUE(GetFileAttributesW(wide(target).c_str()) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(temporaryFilesIn(folder.file("")), 0);
}

TEST(WindowsOutput, MakesANewFileUnderAUnicodeName)
{
    const ScratchFolder folder;
    const std::string target = folder.file("\xcf\x80-curve \xe2\x84\x96 1.svg"); // π, №
    publish(target, "<svg/>");
    EXPECT_EQ(readAll(target), "<svg/>");
    EXPECT_EQ(temporaryFilesIn(folder.file("")), 0);
}

TEST(WindowsOutput, RefusesAReadOnlyFileAndAFolder)
{
    const ScratchFolder folder;
    const std::string target = folder.file("locked.csv");
    writeFile(target, "old\n");
    ASSERT_TRUE(SetFileAttributesW(wide(target).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_THROW(publish(target, "new\n"), OutputError);
    EXPECT_EQ(readAll(target), "old\n");
    SetFileAttributesW(wide(target).c_str(), FILE_ATTRIBUTE_NORMAL);
    try {
        publish(folder.file(""), "x");
        ADD_FAILURE() << "a folder was written";
    } catch (const OutputError &error) {
        EXPECT_NE(std::string(error.what()).find("Is a directory"), std::string::npos)
            << error.what();
    }
    try {
        publish(folder.file("missing\\out.csv"), "x");
        ADD_FAILURE() << "a missing folder was written";
    } catch (const OutputError &error) {
        EXPECT_NE(std::string(error.what()).find("No such file or directory"), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(temporaryFilesIn(folder.file("")), 0);
}

TEST(WindowsOutput, WritesIntoTheNullDeviceWithoutReplacingIt)
{
    OutputFile file("NUL");
    EXPECT_EQ(file.method(), OutputFile::Method::Stream);
    file.write(std::string(1 << 20, 'x'));
    file.publish();
    EXPECT_TRUE(output::namesTerminal("CON"));
    EXPECT_TRUE(output::namesTerminal("c:\\somewhere\\conout$"));
    EXPECT_FALSE(output::namesTerminal("console.csv"));
}

TEST(WindowsOutput, AFailedOutputLeavesTheTargetAsItWas)
{
    const ScratchFolder folder;
    const std::string target = folder.file("old.csv");
    writeFile(target, "old\n");
    {
        OutputFile file(target);
        file.write(std::string(1 << 20, 'x'));
        file.finish(); // and never published
    }
    EXPECT_EQ(readAll(target), "old\n");
    EXPECT_EQ(temporaryFilesIn(folder.file("")), 0);
}

// Someone changes the name between the steps: the output never lands on what they put there.
struct Swap {
    ReplaceStep step;
    std::string target;
    bool done = false;
};
Swap *swap = nullptr;

void swapAtStep(ReplaceStep step)
{
    if (!swap || swap->done || step != swap->step)
        return;
    swap->done = true;
    // Moved away, as anyone may move a file others hold open, and another put in its place.
    MoveFileExW(wide(swap->target).c_str(), wide(swap->target + ".moved").c_str(), 0);
    writeFile(swap->target, "theirs\n");
}

class ReplaceRace : public testing::TestWithParam<ReplaceRaceCase> {
protected:
    void SetUp() override { output::setReplaceStepHook(swapAtStep); }
    void TearDown() override
    {
        output::setReplaceStepHook(nullptr);
        swap = nullptr;
    }
};

TEST_P(ReplaceRace, ASwapAfterTheTargetWasOpenedIsRefused)
{
    const auto [step, targetExists] = GetParam();
    const ScratchFolder folder;
    const std::string target = folder.file("out.csv");
    if (targetExists)
        writeFile(target, "old\n");
    Swap change{step, target};
    swap = &change;
    bool refused = false;
    try {
        publish(target, "new\n");
    } catch (const OutputError &error) {
        refused = true;
        EXPECT_NE(std::string(error.what()).find("another file took its name"), std::string::npos)
            << error.what();
    }
    if (step == ReplaceStep::FolderOpened) {
        EXPECT_FALSE(refused); // the swap came before the target was opened: it is the target
        EXPECT_EQ(readAll(target), "new\n");
    } else {
        EXPECT_TRUE(refused);
        EXPECT_EQ(readAll(target), "theirs\n");
    }
    EXPECT_EQ(temporaryFilesIn(folder.file("")), 0);
}

// BeforeRename is the last moment a check can see: a swap after it is the system's to order,
// as on POSIX.
INSTANTIATE_TEST_SUITE_P(
    Steps, ReplaceRace,
    testing::Combine(testing::Values(ReplaceStep::FolderOpened, ReplaceStep::TargetOpened,
                                     ReplaceStep::TemporaryMade, ReplaceStep::BeforeCheck),
                     testing::Bool()),
    stepName);

} // namespace
