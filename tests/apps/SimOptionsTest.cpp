/*
 * Passes lists of command-line words to ParseSimOptions and checks both parts of its answer: the
 * options, present when the list is accepted, and the error text that explains a refusal.
 */
#include <gtest/gtest.h>

#include "apps/parkidle-sim/SimOptions.h"

using sim::ParseSimOptions;

TEST(SimOptions, ParsesEveryOptionAndRefusesBadOnes) {
    auto ok = ParseSimOptions({"run", "--minutes", "2", "--seed", "7", "--data-dir", "/tmp/x", "--scene", "S"});
    ASSERT_TRUE(ok.options);
    // Minutes are converted on the way in: 2 * 60 = 120 seconds.
    EXPECT_DOUBLE_EQ(ok.options->seconds, 120.0);
    EXPECT_EQ(ok.options->seed, 7u);
    EXPECT_EQ(ok.options->dataDir, "/tmp/x");
    EXPECT_EQ(ok.options->scene, "S");

    for (const auto& bad : std::vector<std::vector<std::string>>{
             {"--seconds"}, {"--seconds", "-1"}, {"--seconds", "abc"}, {"--seed", "1.5"}, {"--frobnicate"}}) {
        auto result = ParseSimOptions(bad);
        EXPECT_FALSE(result.options) << bad[0];
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(SimOptions, RunLengthsHaveAStatedRange) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // empty: accepted
    };
    // The upper limits are one length in four units: 365 days = 8760 hours = 525600 minutes =
    // 31536000 seconds. The limit itself is accepted (8760 hours), one more is refused (525601
    // minutes, 366 days).
    const Case cases[] = {
        {{"run", "--hours", "1e300"}, "--hours needs a number from 0 to 8760 (got 1e300)"},
        {{"run", "--minutes", "525601"}, "--minutes needs a number from 0 to 525600"},
        {{"run", "--seconds", "inf"}, "--seconds needs a number from 0 to 31536000"},
        {{"run", "--hours", "8760"}, ""},
        {{"run", "--days", "366"}, "--days needs a number from 0 to 365"},
        {{"run", "--days", "60", "--player", "casual"}, ""},
        {{"run", "--player", "lazy"}, "--player needs greedy, casual or idle"},
        {{"run", "--player", "idle", "--autoplay", "greedy"}, "--player and --autoplay cannot be given together"},
        {{"run", "--seed", "abc"}, "--seed needs a whole number from 0 to"},
        {{"run", "--crowd-watch", "w.json"}, ""},
        {{"run", "--crowd-watch"}, "--crowd-watch needs a file"},
        {{"run", "--fast", "--crowd-watch", "w.json"}, "--crowd-watch watches the crowd, which --fast does without"},
    };
    for (const Case& c : cases) {
        const auto result = ParseSimOptions(c.args);
        EXPECT_EQ(result.options.has_value(), std::string(c.error).empty()) << c.args[1];
        // A row may hold just part of a message, since find looks for it anywhere. An empty string
        // is found at position 0, so for accepted rows this check passes whatever the error says
        // and the line above decides.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}
