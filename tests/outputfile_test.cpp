// Replacing a file while someone else changes the folder between the steps: at each step in turn,
// the target's name is swapped for a symbolic link to a victim file, as a hostile user of a
// world-writable sticky folder could. Each step must either refuse or keep the victim's owner,
// group and mode, and leave no temporary file.
#include "core/output/outputfile.h"
#include "platform/replacesteps.h"
#include "tests/replacerace.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using output::OutputError;
using output::OutputFile;
using output::ReplaceStep;

namespace {

constexpr uid_t Nobody = 65534;

std::string readAll(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeFile(const std::string &path, const std::string &bytes, mode_t mode)
{
    std::ofstream(path, std::ios::binary) << bytes;
    ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

std::vector<std::string> hiddenFilesIn(const std::string &folder)
{
    std::vector<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.front() == '.' && name != "." && name != "..")
                names.push_back(name);
        }
        ::closedir(dir);
    }
    return names;
}

// The attacker, called at each step: at its step, it swaps the target for a link to the victim.
struct Attack {
    ReplaceStep step;
    std::string target, victim;
    bool done = false;
};
Attack *attack = nullptr;

void attackAtStep(ReplaceStep step)
{
    if (!attack || attack->done || step != attack->step)
        return;
    attack->done = true;
    ::unlink(attack->target.c_str());
    ASSERT_EQ(::symlink(attack->victim.c_str(), attack->target.c_str()), 0);
    if (::geteuid() == 0) { // the link is the other user's, as theirs would be
        ASSERT_EQ(::lchown(attack->target.c_str(), Nobody, Nobody), 0);
    }
}

class ReplaceRace : public testing::TestWithParam<ReplaceRaceCase> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/outputfile_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root_ = pattern;
        sticky_ = root_ + "/sticky";
        private_ = root_ + "/private";
        ASSERT_EQ(::mkdir(sticky_.c_str(), 0777), 0);
        ASSERT_EQ(::chmod(sticky_.c_str(), 01777), 0);
        ASSERT_EQ(::mkdir(private_.c_str(), 0700), 0);
        output::setReplaceStepHook(attackAtStep);
    }

    void TearDown() override
    {
        output::setReplaceStepHook(nullptr);
        attack = nullptr;
        std::system(("rm -rf '" + root_ + "'").c_str());
    }

    std::string root_, sticky_, private_;
};

TEST_P(ReplaceRace, EachStepRefusesOrKeepsTheVictimsOwnerAndMode)
{
    const auto [step, targetExists] = GetParam();
    const std::string victim = private_ + "/secret";
    const std::string target = sticky_ + "/out.csv";
    writeFile(victim, "secret\n", 0600);
    struct stat before {};
    ASSERT_EQ(::stat(victim.c_str(), &before), 0);
    if (targetExists) {
        // The other user's own file, which they may swap in a sticky folder.
        writeFile(target, "theirs\n", 0666);
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(target.c_str(), Nobody, Nobody), 0);
        }
    }

    Attack swap{step, target, victim};
    attack = &swap;
    bool refused = false;
    try {
        OutputFile file(target);
        file.write("new\n");
        file.publish();
    } catch (const OutputError &error) {
        refused = true;
        EXPECT_NE(std::string(error.what()).find(target), std::string::npos) << error.what();
    }
    struct stat after {};
    ASSERT_EQ(::stat(victim.c_str(), &after), 0);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, 0600u);
    const std::string content = readAll(victim);
    // Written only through a link the file was opened by, as the shell's > writes it.
    if (content != "secret\n") {
        EXPECT_EQ(content, "new\n");
        EXPECT_EQ(step, ReplaceStep::FolderOpened);
        EXPECT_FALSE(refused);
    }
    if (swap.done && step != ReplaceStep::FolderOpened && step != ReplaceStep::BeforeRename) {
        EXPECT_TRUE(refused) << "a swap between opening and checking went unnoticed";
        struct stat link {};
        ASSERT_EQ(::lstat(target.c_str(), &link), 0);
        EXPECT_TRUE(S_ISLNK(link.st_mode)) << "the swapped-in link was replaced";
    }
    EXPECT_TRUE(hiddenFilesIn(sticky_).empty());
    EXPECT_TRUE(hiddenFilesIn(private_).empty());
}

// A folder put in the target's place just before the rename: the rename fails, and the message
// says the name changed, not only the system's reason.
TEST(ReplaceRaceMessage, SaysTheTargetChanged)
{
    char folder[] = "/tmp/volutra-race-XXXXXX";
    ASSERT_NE(::mkdtemp(folder), nullptr);
    const std::string target = std::string(folder) + "/out.csv";
    writeFile(target, "old\n", 0644);
    static std::string swapped;
    swapped = target;
    output::setReplaceStepHook([](ReplaceStep step) {
        if (step != ReplaceStep::BeforeRename)
            return;
        ::unlink(swapped.c_str());
        ::mkdir(swapped.c_str(), 0755);
        writeFile(swapped + "/inside", "x", 0644);
    });
    std::string message;
    try {
        OutputFile file(target);
        file.write("new\n");
        file.publish();
    } catch (const OutputError &error) {
        message = error.what();
    }
    output::setReplaceStepHook(nullptr);
    EXPECT_NE(message.find("another file took its name while the output was written"),
              std::string::npos)
        << message;
    EXPECT_NE(message.find("Is a directory"), std::string::npos) << message;
    EXPECT_EQ(readAll(target + "/inside"), "x");
    EXPECT_TRUE(hiddenFilesIn(folder).empty());
    ::unlink((target + "/inside").c_str());
    ::rmdir(target.c_str());
    ::rmdir(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, ReplaceRace,
    testing::Combine(testing::Values(ReplaceStep::FolderOpened, ReplaceStep::TargetOpened,
                                     ReplaceStep::TemporaryMade, ReplaceStep::BeforeCheck,
                                     ReplaceStep::BeforeRename),
                     testing::Bool()),
    stepName);

} // namespace
