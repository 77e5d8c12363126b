#include <cmath>
#include <optional>
#include <string>

#include "ScriptPlayWorld.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateManager.h"

namespace sim::test {
namespace {

// A park late in its first run: Mexico open, level 50, 1T gold earned (31 stars on sale), and
// 4 stars from an earlier sale.
game::GameData LatePark() {
    game::GameData save;
    save.playerData.gold = 5e11;
    save.playerData.gem = 40;
    save.playerData.level = 50;
    save.playerData.exp = 12250;
    save.gateData.transportSpeedLvl = 12;
    save.gateData.boothLineLvl = 3;
    save.japanStall.isUnlocked = true;
    save.chinaStall.isUnlocked = true;
    save.mexicoStall.isUnlocked = true;
    save.mexicoStall.foodPriceLvl = 5;
    save.franchise.stars = 4;
    save.franchise.runCount = 1;
    save.franchise.runEarnings = 9.61e11;  // sqrt(961) = 31
    save.statistics.guestsServed = 50000;
    save.statistics.milestonesReached = 1;  // "100 guests served", already paid
    save.statistics.milestonesClaimed = 1;
    return save;
}

class FranchisePlay : public ScriptPlayWorld {
protected:
    std::optional<game::GameData> OnDisk() {
        game::FileDataHandler file(folder_.Path(), std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                                   game::kSaveUseEncryption);
        return file.Load();
    }
    void OpenSaleDialog() {
        ASSERT_TRUE(Tap("ReportButton"));
        ASSERT_TRUE(Tap("SellParkButton"));
        ASSERT_TRUE(HasPopup(State(), "SellParkPopup"));
    }
};

TEST_F(FranchisePlay, SellingTheParkAsksFirstThenStartsANewParkWithTheStarsAndKeepsTheGems) {
    WriteSave(LatePark());
    ASSERT_TRUE(StartPlaying());
    Do("advance 2");
    OpenSaleDialog();
    EXPECT_EQ(WidgetText("SellStarsNow"), "4");
    EXPECT_EQ(WidgetText("SellStarsAfter"), "35 (+31)");
    EXPECT_EQ(WidgetText("SellBonusNow"), "+20 %");
    EXPECT_EQ(WidgetText("SellBonusAfter"), "+175 %");
    EXPECT_EQ(WidgetText("SellExperienceNow"), "+20 %");  // 5 % a star for both
    EXPECT_EQ(WidgetText("SellExperienceAfter"), "+175 %");
    EXPECT_EQ(WidgetText("SellAwayNow"), "9 min");  // 300 s and a minute a star
    EXPECT_EQ(WidgetText("SellAwayAfter"), "40 min");
    // Keep playing closes the dialog and changes nothing.
    ASSERT_TRUE(Tap("SellParkKeepButton"));
    EXPECT_FALSE(HasPopup(State(), "SellParkPopup"));
    EXPECT_EQ(State()["level"], 50);

    ASSERT_TRUE(Tap("SellParkButton"));
    ASSERT_TRUE(Tap("SellParkConfirmButton"));
    ASSERT_TRUE(StartPlaying());
    Do("advance 2");
    const ordered_json state = State();
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["gem"], 40.0);
    EXPECT_LT(state["gold"].get<double>(), 1000.0);  // a new game's, and what it earned since
    EXPECT_FALSE(state["areas"][2]["isUnlocked"].get<bool>());
    EXPECT_EQ(state["gate"]["transportSpeedLvl"], 1);
    // Every income carries the 35 stars: the gate's figure is 2.75 times a new game's.
    const double newGame = game::GateManager::IncomeOf(game::GateLevel(), 1).profit.getValue();
    EXPECT_NEAR(state["gateProfit"].get<double>(), 2.75 * newGame, 1e-9 * newGame);
    const std::optional<game::GameData> saved = OnDisk();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->franchise.stars, 35);
    EXPECT_EQ(saved->franchise.runCount, 2);
    EXPECT_EQ(saved->playerData.level, 1);
    EXPECT_EQ(saved->statistics.guestsServed >= 50000, true);  // the statistics stay
    // The new park cannot be sold before its own Mexico opens.
    OpenSaleDialog();
    EXPECT_EQ(WidgetText("SellStarsNow"), "35");
    EXPECT_FALSE(Tap("SellParkConfirmButton"));
    EXPECT_EQ(State()["level"], 1);
}

// A kill at any moment of the sale's write, or of a milestone claim's, leaves the park from
// before it or the one after it, never a mix.
TEST_F(FranchisePlay, AKillDuringASaleOrAClaimLoadsTheOldParkOrTheNewOne) {
    struct Case {
        const char* what;
        bool sale;  // the sale, or the claim of the milestones
        bool (*isBefore)(const game::GameData&);
        bool (*isAfter)(const game::GameData&);
    };
    const Case cases[] = {
        {"sale", true,
         [](const game::GameData& d) {
             return d.franchise.runCount == 1 && d.franchise.stars == 4 && d.playerData.level == 50 &&
                    d.mexicoStall.isUnlocked && d.gateData.transportSpeedLvl == 12;
         },
         [](const game::GameData& d) {
             return d.franchise.runCount == 2 && d.franchise.stars == 35 && d.playerData.level == 1 &&
                    !d.mexicoStall.isUnlocked && d.gateData.transportSpeedLvl == 1 && d.playerData.gem == 40.0 &&
                    d.playerData.gold == 0.0;
         }},
        // Level 50, the guests, the areas and the earlier sale reach nine more milestones on load, 140 gems.
        {"claim", false,
         [](const game::GameData& d) {
             return d.playerData.gem == 40.0 && d.statistics.milestonesClaimed == 1;
         },
         [](const game::GameData& d) {
             return d.playerData.gem == 40.0 + 140.0 && d.statistics.milestonesClaimed == d.statistics.milestonesReached;
         }},
    };
    for (const Case& c : cases) {
        for (const std::size_t budget : {std::size_t{0}, std::size_t{1}, std::size_t{700}, std::size_t{3000},
                                         std::size_t{1} << 30}) {
            SCOPED_TRACE(std::string(c.what) + " killed after " + std::to_string(budget) + " bytes");
            session_.reset();
            WriteSave(LatePark());
            ASSERT_TRUE(StartPlaying());
            Do("advance 2");
            game::DataPersistenceManager::instance->dataHandler->SimulateKillAfterBytes(budget);
            if (c.sale) {
                OpenSaleDialog();
                Tap("SellParkConfirmButton");
            } else {
                ASSERT_TRUE(Tap("ReportButton"));
                ASSERT_TRUE(Tap("MilestonesButton"));
                Tap("MilestonesClaimButton");
            }
            const std::optional<game::GameData> loaded = OnDisk();
            ASSERT_TRUE(loaded);
            const bool before = c.isBefore(*loaded), after = c.isAfter(*loaded);
            EXPECT_TRUE(before || after) << loaded->ToJsonText();
            if (budget > 100000) {
                EXPECT_TRUE(after);  // the whole write went through
            }
        }
    }
}

TEST_F(FranchisePlay, AMilestoneIsAnnouncedOnceAndPaysOnceAcrossRestartsAndImports) {
    game::GameData save;
    save.playerData.gem = 3;
    save.statistics.guestsServed = 97;
    WriteSave(save);
    ASSERT_TRUE(StartPlaying());
    ASSERT_TRUE(Tap("ReportButton"));
    ASSERT_TRUE(Tap("MilestonesButton"));
    EXPECT_EQ(WidgetText("Milestone1State"), "97 %");
    EXPECT_FALSE(Tap("MilestonesClaimButton"));  // nothing to claim yet
    // Three more guests: the first milestone is reached and its 5 gems wait.
    ASSERT_TRUE(AdvanceUntil([&](const ordered_json&) { return WidgetText("Milestone1State") == "+5 gems"; }, 240, 4));
    EXPECT_EQ(WidgetText("MilestonesSummary"), "1 of 21 reached");
    EXPECT_EQ(State()["gem"], 3.0);  // not paid until claimed
    const std::string unclaimed = Do("export-save")["code"].get<std::string>();
    ASSERT_TRUE(Tap("MilestonesClaimButton"));
    EXPECT_EQ(State()["gem"], 8.0);
    EXPECT_EQ(WidgetText("Milestone1State"), "DONE");
    EXPECT_FALSE(Tap("MilestonesClaimButton"));  // nothing waits
    EXPECT_EQ(State()["gem"], 8.0);
    const std::string claimed = Do("export-save")["code"].get<std::string>();

    // Closed and opened again: reached and paid, nothing new to claim.
    Do("restart +10");
    ASSERT_TRUE(StartPlaying());
    EXPECT_EQ(State()["gem"], 8.0);
    ASSERT_TRUE(Tap("ReportButton"));
    ASSERT_TRUE(Tap("MilestonesButton"));
    EXPECT_EQ(WidgetText("Milestone1State"), "DONE");
    EXPECT_FALSE(Tap("MilestonesClaimButton"));

    // The claimed park imported again pays nothing more; the unclaimed one pays once.
    struct Import {
        const std::string& code;
        double gemsAfterClaim;
    };
    for (const Import& import : {Import{claimed, 8.0}, Import{unclaimed, 8.0}}) {
        Do("import-save " + import.code);
        ASSERT_TRUE(StartPlaying());
        ASSERT_TRUE(Tap("ReportButton"));
        ASSERT_TRUE(Tap("MilestonesButton"));
        Tap("MilestonesClaimButton");
        EXPECT_EQ(State()["gem"], import.gemsAfterClaim);
        EXPECT_FALSE(Tap("MilestonesClaimButton"));
    }
}

}  // namespace
}  // namespace sim::test
