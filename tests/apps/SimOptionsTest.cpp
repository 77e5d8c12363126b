#include <gtest/gtest.h>

#include "SimOptions.h"

using sim::ParseSimOptions;

TEST(SimOptions, ParsesEveryOptionAndRefusesBadOnes) {
    auto ok = ParseSimOptions({"run", "--minutes", "2", "--seed", "7", "--data-dir", "/tmp/x", "--scene", "S"});
    ASSERT_TRUE(ok.options);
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
