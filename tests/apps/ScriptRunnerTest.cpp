#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/platform/TemporaryFolder.h"

namespace {

// A script runner on a small scene of its own.
struct ScriptedGame {
    static sim::SessionOptions Options(const engine::TemporaryFolder& folder) {
        sim::SessionOptions options;
        options.dataDir = folder.Path();
        options.firstScene = "BehaviourTest";
        return options;
    }
    engine::TemporaryFolder folder;
    sim::SimSession session{Options(folder)};
    sim::ScriptRunner runner{session};
};

// The JSON answers Run wrote, one a line.
std::vector<nlohmann::json> Answers(const std::string& out) {
    std::vector<nlohmann::json> answers;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) answers.push_back(nlohmann::json::parse(line));
    return answers;
}

TEST(ScriptRunner, AnswersEveryLineAndRefusesBadCommands) {
    ScriptedGame game;
    sim::ScriptRunner& runner = game.runner;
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
    const std::vector<nlohmann::json> answers = Answers(out.str());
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

// Every numeric field has a stated range; a line that is not UTF-8 is refused. Each bad line
// gets an error naming what is wrong, and the script goes on.
TEST(ScriptRunner, RefusesFieldsOutOfRangeAndLinesThatAreNotUtf8) {
    ScriptedGame game;
    sim::ScriptRunner& runner = game.runner;
    struct Case {
        std::string line;
        const char* error;
    };
    const Case cases[] = {
        {"advance 1e300", "advance: S (seconds) needs a number from 0 to 31536000"},
        {"advance-game 1e300", "advance-game: S (seconds) needs a number from 0 to"},
        {"advance -1", "advance: S (seconds)"},
        {"touch 1e12 5", "touch: X needs a number from -10000 to 10000"},
        {"drag 0 0 1e12 0", "drag: X2"},
        {"drag 0 0 10 10 1e12", "drag: FRAMES needs a whole number from 1 to 100000"},
        {"drag 0 0 10 10 0", "drag: FRAMES"},
        {"drag 0 0 10 10 2.5", "drag: FRAMES"},
        {"pinch -1e300", "pinch: DELTA"},
        {"clock +1e300", "clock: +S (seconds)"},
        {"restart +1e300", "restart: +S (seconds)"},
        {"tap \xC3\x28", "not UTF-8"},
        {"\xFF\xFE state", "not UTF-8"},
        {"tap \xED\xA0\x80", "not UTF-8"},  // a UTF-16 surrogate
        {std::string("advance 1\0junk", 14), "holds a NUL character"},  // not "advance 1"
        {std::string("\0", 1), "holds a NUL character"},
    };
    std::string script;
    for (const Case& c : cases) {
        bool quit = false;
        const nlohmann::ordered_json answer = runner.Execute(c.line, quit);
        EXPECT_FALSE(answer["ok"].get<bool>()) << c.line;
        EXPECT_NE(answer["error"].get<std::string>().find(c.error), std::string::npos) << answer.dump();
        script += c.line + "\n";
    }
    // Through the line reader too: one JSON answer a line, and the script goes on after them.
    std::istringstream in(script + "drag 0 0 10 10 2\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(runner.Run(in, out), 1);
    const std::vector<nlohmann::json> answers = Answers(out.str());
    ASSERT_EQ(answers.size(), std::size(cases) + 2);
    EXPECT_TRUE(answers[std::size(cases)]["ok"].get<bool>());
    EXPECT_TRUE(answers.back()["ok"].get<bool>());
}

// A line longer than the reader takes (endless input, as /dev/zero gives) stops the script with
// an error naming the line, without holding more than that much of it.
TEST(ScriptRunner, ALineBeyondTheLimitStopsTheScriptWithAnError) {
    ScriptedGame game;
    sim::ScriptRunner& runner = game.runner;
    std::istringstream in("advance 0.1\n" + std::string(sim::ScriptRunner::kMaxLineBytes + 1, 'x') + "\nstate\n");
    std::ostringstream out;
    EXPECT_EQ(runner.Run(in, out), 1);
    const std::vector<nlohmann::json> answers = Answers(out.str());
    ASSERT_EQ(answers.size(), 2u);  // nothing after the long line
    EXPECT_TRUE(answers[0]["ok"].get<bool>());
    EXPECT_FALSE(answers[1]["ok"].get<bool>());
    EXPECT_EQ(answers[1]["error"], "line 2 is longer than 1048576 bytes; the script stops");
}

TEST(ScriptRunner, ScriptModeTakesAFileArgument) {
    // The bare word after "script" becomes the path, and named options after it are still read.
    auto parsed = sim::ParseSimOptions({"script", "moves.txt", "--seed", "3"});
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->command, "script");
    EXPECT_EQ(parsed.options->scriptPath, "moves.txt");
    EXPECT_EQ(parsed.options->seed, 3u);
}

}  // namespace
