/*
 * Gives the preflight check command lines and compares its verdict with the expected one, a
 * refusal containing a given text or no problem at all. Each line first goes through the option
 * parser, and no simulation is started. The cases share one temporary folder, whose files are
 * looked at again at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "apps/parkidle-sim/RunPreflight.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "engine/platform/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

// Refusals a run would otherwise give only at its end, or never.
TEST(RunPreflight, RefusesWhatWouldFailOnlyAfterTheRun) {
    engine::TemporaryFolder folder;
    // The unnamed stream closes at the end of this statement, so the text is on disk before any
    // case runs.
    std::ofstream(folder.File("kept.json")) << "keep me";
    struct Case {
        std::vector<std::string> args;
        std::string problem;  // empty: the run may go ahead
    };
    const Case cases[] = {
        {{"run", "--scene", "NoSuch"}, "there is no scene named NoSuch"},
        {{"run", "--scene", "BehaviourTest"}, ""},
        {{"script", folder.Path()}, "is a folder, not a file"},
        {{"script", folder.File("missing.txt")}, "cannot read the script"},
        {{"run", "--report", folder.File("no/such/folder/report.json")}, "--report: cannot write"},
        {{"run", "--csv", folder.Path()}, "--csv: " + folder.Path() + " is a folder"},
        {{"run", "--report", folder.File("kept.json"), "--svg", folder.File("new.svg")}, ""},
    };
    for (const Case& c : cases) {
        const sim::ParseResult parsed = sim::ParseSimOptions(c.args);
        // A line the parser itself rejects stops the test here: the refusals wanted below must
        // come from the preflight, and it needs the parsed options.
        ASSERT_TRUE(parsed.options) << parsed.error;
        const std::optional<std::string> problem = sim::RunPreflight::Check(*parsed.options);
        EXPECT_EQ(problem.has_value(), !c.problem.empty()) << c.args[1];
        if (problem) {
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
    // The check changes no file and leaves none behind.
    std::ifstream kept(folder.File("kept.json"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me");
    EXPECT_FALSE(fs::exists(folder.File("new.svg")));
}

}  // namespace
