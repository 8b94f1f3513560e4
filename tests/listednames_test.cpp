// Every member of a list a user chooses from is named wherever the user reads that list:
// volutra-render's usage text, its man page and, for what the window offers too, help.txt. A
// member added to its table and left out of one of them fails here.
#include "core/mapofs.h"
#include "core/style/colormap.h"
#include "core/style/style.h"
#include "engine/presets.h"
#include "render/options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads a file of the source tree, whose root is fixed when the test is compiled. A file that
// cannot be opened gives an empty string instead of an error, which the test below catches by
// refusing empty texts.
std::string sourceFile(const std::string &name)
{
    std::ifstream in(std::string(VOLUTRA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Takes the names and not the labels, over the whole table, so the user entry has to be documented
// too.
std::vector<std::string> presetNames()
{
    std::vector<std::string> names;
    for (const curlicue::Preset &preset : curlicue::PresetTable)
        names.emplace_back(preset.name);
    return names;
}

// The prefix is a parameter because the man page source writes each dash as \- while the other
// texts use plain dashes.
std::vector<std::string> styleOptions(const char *dashes)
{
    std::vector<std::string> names;
    for (const char *name : style::StyleOptionNames)
        names.push_back(dashes + std::string(name));
    return names;
}

TEST(ListedNames, EveryMemberIsNamedWhereUsersReadTheList)
{
    const std::string usage = RenderUsage;
    const std::string manual = sourceFile("man/volutra-render.1.in");
    const std::string help = sourceFile("help.txt");
    const std::string reference = sourceFile("docs/command-line.md");
    // Each entry pairs a list with the texts that must name its members. The texts are held by
    // pointer, so the strings above must outlive this table. Style options appear twice, once for
    // each spelling of the dashes.
    const struct {
        const char *list;
        std::vector<std::string> members;
        std::vector<std::pair<const char *, const std::string *>> texts;
    } lists[] = {
        {"colormaps",
         style::ColormapNames(),
         {{"the usage text", &usage},
          {"the man page", &manual},
          {"help.txt", &help},
          {"docs/command-line.md", &reference}}},
        {"density scales",
         style::DensityScaleNames(),
         {{"the usage text", &usage},
          {"the man page", &manual},
          {"docs/command-line.md", &reference}}},
        {"presets",
         presetNames(),
         {{"the usage text", &usage},
          {"the man page", &manual},
          {"docs/command-line.md", &reference}}},
        {"map measures",
         MapMeasureNames(),
         {{"the usage text", &usage},
          {"the man page", &manual},
          {"docs/command-line.md", &reference}}},
        {"output formats",
         OutputFormatNames(),
         {{"the usage text", &usage},
          {"the man page", &manual},
          {"docs/command-line.md", &reference}}},
        {"style options",
         styleOptions("--"),
         {{"the usage text", &usage}, {"docs/command-line.md", &reference}}},
        {"style options", styleOptions("\\-\\-"), {{"the man page", &manual}}},
    };
    for (const auto &list : lists) {
        // A list that came back empty would pass the loops below without checking anything, so a
        // minimum size is required first.
        ASSERT_GE(list.members.size(), 3u) << list.list;
        for (const auto &[where, text] : list.texts) {
            // Stops at an unread file with one message instead of reporting each name as absent
            // from it.
            ASSERT_FALSE(text->empty()) << where;
            // The match is a plain, case-sensitive substring search, so the spelling in the text
            // must be that of the table.
            for (const std::string &name : list.members)
                EXPECT_NE(text->find(name), std::string::npos)
                    << "of the " << list.list << ", " << name << " is not named in " << where;
        }
    }
}

} // namespace
