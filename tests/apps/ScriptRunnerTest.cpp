#include <gtest/gtest.h>

#include <sstream>

#include "ScriptRunner.h"
#include "SimOptions.h"
#include "SimSession.h"
#include "engine/platform/TemporaryFolder.h"

namespace {

TEST(ScriptRunner, AnswersEveryLineAndRefusesBadCommands) {
    engine::TemporaryFolder folder;
    sim::SessionOptions options;
    options.dataDir = folder.Path();
    options.firstScene = "BehaviourTest";
    sim::SimSession session(options);
    sim::ScriptRunner runner(session);
    std::istringstream in(
        "# comment lines get no answer\n"
        "advance 1\n"
        "advance-game 0.5\n"
        "clock +3600\n"
        "pause\nresume\n"
        "ads fill off\n"
        "store answer cancel\n"
        "tap NoSuchWidget\n"
        "advance -1\n"
        "frobnicate\n"
        "quit\n"
        "state\n");
    std::ostringstream out;
    EXPECT_EQ(runner.Run(in, out), 1);  // two bad lines
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(answers.size(), 11u);  // nothing after quit
    EXPECT_EQ(answers[0]["state"]["frame"], 30);
    // Game time stands still behind the park's loading screen, so only the advance is exact.
    EXPECT_NEAR(answers[1]["state"]["gameTime"].get<double>(), answers[0]["state"]["gameTime"].get<double>() + 0.5,
                1e-6);
    EXPECT_FALSE(answers[7]["tapped"].get<bool>());
    EXPECT_FALSE(answers[8]["ok"].get<bool>());
    EXPECT_FALSE(answers[9]["ok"].get<bool>());
    EXPECT_TRUE(answers[10]["ok"].get<bool>());
}

TEST(ScriptRunner, ScriptModeTakesAFileArgument) {
    auto parsed = sim::ParseSimOptions({"script", "moves.txt", "--seed", "3"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->command, "script");
    EXPECT_EQ(parsed.options->scriptPath, "moves.txt");
    EXPECT_EQ(parsed.options->seed, 3u);
}

}  // namespace
