#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "apps/parkidle-sim/AdviceTrial.h"
#include "apps/parkidle-sim/GreedyPlayer.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/scenes/CoreLayout.h"

namespace sim::test {
namespace {

// Parks as the automatic player left them: at player level 15 with the third booth just open, at
// level 25 with China open (a China meal pays sixty Japan meals) and at level 47 with China and
// Mexico open.
game::GateLevel Gate(int speed, int size, int line, std::array<int, 3> service, std::array<int, 3> price,
                     std::array<int, 3> evolve) {
    game::GateLevel gate;
    gate.transportSpeedLvl = speed;
    gate.transportSizeLvl = size;
    gate.boothLineLvl = line;
    gate.boothCdTimeLvl = service;
    gate.boothPriceLvl = price;
    gate.boothEvolveLvl = evolve;
    gate.decorlvl = {6, 3, 4};
    return gate;
}

game::StallLevel Stall(int food, int cooking, int stall, int speed, int queue, std::array<int, 4> decor) {
    game::StallLevel levels;
    levels.isUnlocked = true;
    levels.foodPriceLvl = food;
    levels.stallCdTimeLvl = cooking;
    levels.stallLvl = stall;
    levels.customerSpeedLvl = speed;
    levels.stallQueueSizeLvl = queue;
    levels.decorlvl = decor;
    return levels;
}

game::GameData LevelFifteen() {
    game::GameData save;
    save.playerData.level = 15;
    save.playerData.gold = 9.8e5;
    save.gateData = Gate(12, 4, 15, {16, 16, 15}, {16, 16, 16}, {0, 0, 0});
    save.japanStall = Stall(19, 15, 14, 11, 16, {6, 3, 1, 1});
    return save;
}

game::GameData LevelTwentyFive() {
    game::GameData save;
    save.playerData.level = 25;
    save.playerData.gold = 5.3e7;
    save.gateData = Gate(15, 4, 15, {16, 16, 16}, {16, 16, 16}, {0, 0, 0});
    save.japanStall = Stall(20, 18, 20, 11, 16, {6, 3, 4, 1});
    save.chinaStall = Stall(12, 10, 7, 11, 6, {1, 1, 1, 1});
    return save;
}

game::GameData MexicoOpen() {
    game::GameData save;
    save.playerData.level = 47;
    save.playerData.gold = 2.3e10;
    save.gateData = Gate(21, 7, 19, {31, 31, 31}, {32, 32, 32}, {1, 1, 1});
    save.japanStall = Stall(20, 15, 20, 11, 16, {6, 3, 4, 1});
    save.chinaStall = Stall(19, 14, 13, 11, 16, {6, 3, 3, 1});
    save.mexicoStall = Stall(7, 6, 7, 4, 2, {1, 1, 1, 1});
    return save;
}

void WriteSave(const std::string& folder, const game::GameData& data) {
    game::FileDataHandler file(folder, std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                               game::kSaveUseEncryption);
    file.syncToDisk = false;
    file.Save(data);
    ASSERT_TRUE(file.Flush());
}

// Gold the sales paid over `seconds` of play by the automatic player, from the save in `folder`.
double Earned(const std::string& folder, bool followBadge, double seconds) {
    engine::TemporaryFolder copy("parkidle-advice-");
    std::filesystem::copy(folder, copy.Path(), std::filesystem::copy_options::recursive);
    SessionOptions options;
    options.dataDir = copy.Path();
    options.seed = 2;
    options.fast = true;
    SimSession session(options);
    GreedyPlayer::Tuning tuning;
    tuning.followBadge = followBadge;
    GreedyPlayer player(tuning);
    const auto frames = static_cast<long long>(seconds / SimSession::kFrameSeconds);
    for (long long i = 0; i < frames; ++i) {
        session.Frame();
        player.Tick(session);
    }
    const game::StageCounts& counts = session.park().counts();
    double gold = counts.goldAtBooths;
    for (double area : counts.goldAtStall) gold += area;
    return gold;
}

// A player who buys only what the BEST mark names earns as the automatic player does, which
// takes the same advice (a short stretch here; the note's hour-long runs measure the rest).
TEST(AdvicePlay, FollowingTheBadgeEarnsAsMuchAsTheAutomaticPlayer) {
    engine::TemporaryFolder folder("parkidle-advice-save-");
    WriteSave(folder.Path(), LevelFifteen());
    const double greedy = Earned(folder.Path(), false, 150.0);
    const double badge = Earned(folder.Path(), true, 150.0);
    ASSERT_GT(greedy, 0.0);
    EXPECT_GE(badge, 0.9 * greedy) << "badge " << badge << ", automatic player " << greedy;
}

// The upgrade the report names, bought once, earns more than buying nothing, by as much as the
// flow model expects of it, and nearly as much as the best of the upgrades priced within three
// times of it (the two the model rates highest
// here; `parkidle-sim trial` compares them all over ten minutes).
struct TrialCase {
    const char* name;
    game::GameData (*save)();
};
class ReportAdvice : public testing::TestWithParam<TrialCase> {};

TEST_P(ReportAdvice, TheNamedUpgradeEarnsNearlyAsMuchAsTheBestNearItsPrice) {
    engine::TemporaryFolder folder("parkidle-advice-save-");
    WriteSave(folder.Path(), GetParam().save());
    TrialOptions options;
    options.saveDir = folder.Path();
    options.seed = 2;
    options.warmupSeconds = 20.0;
    options.seconds = 60.0;
    options.mostOthers = 2;
    const TrialResult result = RunAdviceTrial(options);
    ASSERT_FALSE(result.runs.empty()) << result.sentence;
    EXPECT_TRUE(result.runs.front().bought) << result.named;
    EXPECT_GT(result.runs.front().earned, result.nothing.earned) << result.named;
    // Its gain shows in the takings: at least half of what the flow model expects of it.
    const TrialRun& named = result.runs.front();
    EXPECT_GE(named.earned - result.nothing.earned, 0.5 * named.modelGain * options.seconds) << ToJson(result).dump();
    EXPECT_GE(result.ShareOfBest(), 0.8) << ToJson(result).dump();
}

INSTANTIATE_TEST_SUITE_P(AdvicePlay, ReportAdvice,
                         testing::Values(TrialCase{"LevelFifteen", LevelFifteen}, TrialCase{"LevelTwentyFive", LevelTwentyFive},
                                         TrialCase{"MexicoOpen", MexicoOpen}),
                         [](const testing::TestParamInfo<TrialCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sim::test
