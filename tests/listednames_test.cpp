// Every colormap is named wherever a user reads the list of them: volutra-render's usage text,
// its man page, help.txt and the README. A colormap added to its table and left out of one of
// them fails here.
#include "colormap.h"
#include "options.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string sourceFile(const std::string &name)
{
    std::ifstream in(std::string(VOLUTRA_SOURCE_DIR) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(ListedNames, EveryColormapIsNamedWhereUsersReadTheList)
{
    const std::pair<const char *, std::string> texts[] = {
        {"the usage text", RenderUsage},
        {"man/volutra-render.1.in", sourceFile("man/volutra-render.1.in")},
        {"help.txt", sourceFile("help.txt")},
        {"README.md", sourceFile("README.md")},
    };
    ASSERT_GE(style::ColormapNames().size(), 6u);
    for (const auto &[where, text] : texts) {
        ASSERT_FALSE(text.empty()) << where;
        for (const std::string &name : style::ColormapNames())
            EXPECT_NE(text.find(name), std::string::npos) << name << " is not named in " << where;
    }
}

} // namespace
