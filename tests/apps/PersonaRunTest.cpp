#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/RunCommand.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "engine/platform/TemporaryFolder.h"
#include "support/FileBytes.h"

namespace {

nlohmann::json RunPersona(const std::string& player, double days, const engine::TemporaryFolder& folder) {
    sim::SimOptions options;
    options.player = player;
    options.seconds = days * 86400.0;
    options.fast = true;
    options.dataDir = folder.Path() + "/data";
    options.reportPath = folder.Path() + "/report.json";
    options.svgPath = folder.Path() + "/plot.svg";
    EXPECT_EQ(sim::RunSimulation(options), 0);
    return nlohmann::json::parse(support::ReadBytes(options.reportPath));
}

// The once-a-day player over two days: two openings of two minutes at 20:00, the game closed
// in between and paying its time away at the second start, claimed plainly; no ad watched.
TEST(PersonaRun, TheIdlePlayerOpensOnceADayClaimsPlainlyAndWatchesNoAds) {
    engine::TemporaryFolder folder;
    const nlohmann::json report = RunPersona("idle", 1.5, folder);
    EXPECT_EQ(report["persona"], "idle");
    EXPECT_NEAR(report["seconds"].get<double>(), 2 * 120.0, 1.0);  // played: two sessions
    const nlohmann::json& game = report["longGame"];
    EXPECT_NEAR(game["clockSeconds"].get<double>(), 86400.0 + 120.0, 1.0);  // the second opening's end
    const nlohmann::json& player = report["player"];
    EXPECT_EQ(player["welcomeBacks"], 1);
    EXPECT_EQ(player["boostOffersTaken"], 0);
    EXPECT_EQ(player["moneyBoosts"], 0);
    EXPECT_GT(player["purchases"].get<int>(), 5);
    EXPECT_EQ(game["parks"].size(), 1u);  // far from Mexico: no sale
    EXPECT_TRUE(game["sales"].empty());
    EXPECT_GT(game["longestWaitForAGoal"].get<double>(), 86400.0 - 600.0);  // nothing happens while closed
    // The plot's amounts are on a log scale.
    EXPECT_NE(support::ReadBytes(folder.Path() + "/plot.svg").find("gold (log scale)"), std::string::npos);
}

}  // namespace
