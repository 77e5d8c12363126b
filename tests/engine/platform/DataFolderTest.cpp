/*
 * Checks how the data folder is chosen, from the environment values, from the command line or from
 * an override set in code, and that a temporary folder cleans up after itself. The first two are
 * tables of inputs passed in directly, so they do not depend on the machine. The override is
 * shared state that must be cleared once a test is done with it.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/DataFolder.h"
#include "engine/platform/TemporaryFolder.h"

using engine::DataFolder;
using engine::TemporaryFolder;

namespace {

TEST(DataFolder, DefaultFollowsTheDesktopRules) {
    // A null pointer stands for a variable that is not set. An empty `xdg` is treated the same
    // way, and a trailing slash must not end up doubled.
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"/data/xdg", "/home/ana", "/data/xdg/parkidle"},
        {"/data/xdg/", "/home/ana", "/data/xdg/parkidle"},
        {nullptr, "/home/ana", "/home/ana/.local/share/parkidle"},
        {"", "/home/ana/", "/home/ana/.local/share/parkidle"},
        {"relative/xdg", "/home/ana", "/home/ana/.local/share/parkidle"},  // relative values are ignored
        {nullptr, nullptr, "./parkidle-data"},
    };
    for (const Case& c : cases) EXPECT_EQ(DataFolder::DefaultFor(c.xdg, c.home), c.folder);
}

TEST(DataFolder, OverrideFromTheCommandLine) {
    // The last override given wins, a missing or empty value counts as none, and the name must
    // match in full, so "--data-directory" is not taken for it.
    struct Case {
        std::vector<const char*> argv;
        std::optional<std::string> folder;
    } cases[] = {
        {{"parkidle"}, std::nullopt},
        {{"parkidle", "--data-dir", "/tmp/a"}, "/tmp/a"},
        {{"parkidle", "--data-dir=/tmp/b", "--seed", "3"}, "/tmp/b"},
        {{"parkidle", "--data-dir"}, std::nullopt},
        {{"parkidle", "--data-dir="}, std::nullopt},
        {{"parkidle", "--data-dir", "/tmp/a", "--data-dir=/tmp/c"}, "/tmp/c"},
        {{"parkidle", "--data-directory", "/tmp/a"}, std::nullopt},
    };
    for (const Case& c : cases) {
        // These arrays have no null pointer at the end, so the search has to stop at the count it
        // is given.
        EXPECT_EQ(DataFolder::FindOverrideArgument(static_cast<int>(c.argv.size()), c.argv.data()), c.folder)
            << c.argv.size();
    }

    TemporaryFolder root;
    // Neither level exists yet, so creating the folder must create its parent too.
    const std::string folder = root.File("nested/data");
    DataFolder::SetOverride(folder + "/");
    // The slash added above is dropped from the stored path.
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(DataFolder::Create());
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // The override belongs to the whole process, so leaving it set would redirect the tests that
    // run later.
    DataFolder::ClearOverride();
    EXPECT_FALSE(DataFolder::HasOverride());
    EXPECT_EQ(DataFolder::Path(), DataFolder::Default());
}

TEST(TemporaryFolder, IsUniqueAndRemovesItself) {
    std::string kept;
    {
        TemporaryFolder a, b;
        ASSERT_FALSE(a.Path().empty());
        EXPECT_NE(a.Path(), b.Path());
        // Leaves something inside, so removing the folder has to work on more than an empty one.
        std::filesystem::create_directories(a.File("x/y"));
        kept = a.Path();
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
