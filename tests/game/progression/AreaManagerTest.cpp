/*
 * Drives the park's areas from start-up through buying upgrades, opening new areas and earning
 * income, and compares stalls, buttons, texts and saves with the data tables. Areas are indexed 0
 * for Japan, 1 for China and 2 for Mexico across the managers, scene objects and table lookups.
 * Tests that use StartUp prepare ads, cameras or saved data first and change gold, levels or
 * popups afterwards, because start-up applies the stored levels to the stalls. Many checks then
 * compare currentProfit with a figure worked out again from the stall, so a purchase that skips
 * the recalculation shows up.
 */
#include "game/progression/AreaManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProgressionWorld.h"
#include "game/progression/ParkIncomeText.h"
#include "engine/core/Log.h"
#include "game/data/AreaDataManager.h"
#include "game/persistence/SaveDataLimits.h"
#include "game/progression/AreaUILevel.h"
#include "support/EventRaise.h"

namespace game::test {
namespace {

using engine::LogCapture;
using Data = AreaDataManager;

// Shared by the plain tests here and by the two parameterised suites below. Its helpers only read
// the world, so they can be called before and after a purchase to compare the two states.
class AreaManagerTest : public ProgressionWorld {
protected:
    // The area's income per second worked out from its stall as it stands.
    double ExpectedProfit(int id) const {
        // The unlocked flag plays no part here, so a closed area also gets a positive figure. A
        // later test relies on that to show that a closed area's zero profit comes from the flag
        // and not from its stall's numbers.
        const AreaManager& area = *areaManagers[id];
        const float speed = Data::GetCustomerSpeed(id, area.stallLvlData->customerSpeedLvl);
        // One sale takes the guest's walk plus the current cooking time. At speed 1 and an 11 s
        // timer that is 1 / 14.365, about 0.07 sales a second, which a price of 100 turns into
        // about 6.96 gold a second.
        const float rate = 1.0f / (3.365f / speed + areas[id].stall->currentCDTimer);
        return rate * areas[id].stall->currentTicketPrice.getValue();
    }
    std::string ProfitText(int id) const {
        return ui.areaUILevel->AreaInfoTextGroupList[id].profitPerSecText->text;
    }
};

TEST_F(AreaManagerTest, StartUpAppliesEveryLevelReportsAndLetsTheGameStart) {
    int setUpDone = 0;
    // Subscribed before StartUp, since an event raised during start-up would otherwise be missed
    // and the count would stay 0.
    engine::ScopedConnection setUpGameDoneConnection = game->SetUpGameDone.Subscribe([&] { ++setUpDone; });
    StartUp();

    for (int id = 0; id < 3; ++id) {
        EXPECT_TRUE(areaManagers[id]->finishSetup()) << id;
    }
    // Three areas report in, yet the event must fire once for the whole game and not once per
    // area.
    EXPECT_EQ(game->areaLoadedCount, 3);
    EXPECT_EQ(setUpDone, 1);

    Stall& japan = *areas[0].stall;
    // A fresh game has its upgrades at level 1, so the stall must hold the tables' first rows.
    // This fails if start-up leaves the stall at its built-in values.
    EXPECT_NEAR(japan.baseticketPrice.getValue(), Data::GetFoodPrice(0, 1).getValue(), 1e-6);
    EXPECT_FLOAT_EQ(japan.countDownTimer, Data::GetCookingSpeed(0, 1));
    EXPECT_FLOAT_EQ(japan.guestSpeed, Data::GetCustomerSpeed(0, 1));
    EXPECT_EQ(LineSize(*japan.waitingQueue), Data::GetQueueSize(0, 1));
    EXPECT_TRUE(japan.stallModelList[0]->activeSelf());
    EXPECT_NEAR(areaManagers[0]->currentProfit, ExpectedProfit(0), 1e-4);
    // The reward is priced from the current ticket price, which includes multipliers, and not from
    // the base price checked above.
    EXPECT_NEAR(areas[0].reward->price.getValue(), japan.currentTicketPrice.getValue(), 1e-9);
}

// One row per upgrade, so a single loop can exercise them all. The level accessor reads either the
// live StallLevel or the saved one, and price takes the level being bought, not the level already
// owned.
struct Purchase {
    const char* name;
    std::function<MyButton*(AreaUpgradebttnGroup&)> button;
    std::function<void(AreaManager&)> handler;
    std::function<int(const StallLevel&)> level;
    std::function<std::optional<IdleNumber>(int id, int lvl)> price;
    const char* logLine;
};

// Each row must pair the button, handler, level field and cost table of the same upgrade. The four
// decorations share one array, so decoration 1 is decorlvl[0] and decoration 4 is decorlvl[3].
const Purchase kPurchases[] = {
    {"main 1", [](auto& g) { return g.main1UpgradeBttn; }, [](AreaManager& a) { a.OnClickMainUpgrade1(); },
     [](const StallLevel& l) { return l.foodPriceLvl; }, &Data::GetFoodPrice_Cost, "UPGRADE TICKET PRICE"},
    {"main 2", [](auto& g) { return g.main2UpgradeBttn; }, [](AreaManager& a) { a.OnClickMainUpgrade2(); },
     [](const StallLevel& l) { return l.stallCdTimeLvl; }, &Data::GetCookingSpeed_Cost, "UPGRADE CD TIME"},
    {"main 3", [](auto& g) { return g.main3UpgradeBttn; }, [](AreaManager& a) { a.OnClickMainUpgrade3(); },
     [](const StallLevel& l) { return l.stallLvl; }, &Data::GetStall_Cost, "UPGRADE STALL"},
    {"sub 1", [](auto& g) { return g.sub1UpgradeBttn; }, [](AreaManager& a) { a.OnClickSubUpgrade1(); },
     [](const StallLevel& l) { return l.customerSpeedLvl; }, &Data::GetCustomerSpeed_Cost,
     "UPGRADE CUSTOMER FREQ"},
    {"sub 2", [](auto& g) { return g.sub2UpgradeBttn; }, [](AreaManager& a) { a.OnClickSubUpgrade2(); },
     [](const StallLevel& l) { return l.stallQueueSizeLvl; }, &Data::GetQueueSize_Cost, "UPGRADE QUEUE"},
    {"decoration 1", [](auto& g) { return g.decor1UpgradeBttn; },
     [](AreaManager& a) { a.OnClickDecor1Upgrade(); }, [](const StallLevel& l) { return l.decorlvl[0]; },
     &Data::GetDecor1_Cost, "UPGRADE DECOR1"},
    {"decoration 2", [](auto& g) { return g.decor2UpgradeBttn; },
     [](AreaManager& a) { a.OnClickDecor2Upgrade(); }, [](const StallLevel& l) { return l.decorlvl[1]; },
     &Data::GetDecor2_Cost, "UPGRADE DECOR2"},
    {"decoration 3", [](auto& g) { return g.decor3UpgradeBttn; },
     [](AreaManager& a) { a.OnClickDecor3Upgrade(); }, [](const StallLevel& l) { return l.decorlvl[2]; },
     &Data::GetDecor3_Cost, "UPGRADE DECOR3"},
    {"decoration 4", [](auto& g) { return g.decor4UpgradeBttn; },
     [](AreaManager& a) { a.OnClickDecor4Upgrade(); }, [](const StallLevel& l) { return l.decorlvl[3]; },
     &Data::GetDecor4_Cost, "UPGRADE DECOR4"},
};

// Pins the strict comparison: gold must exceed the price, not just match it. The rows run in turn
// on one park, so every purchase is made with the earlier ones already applied.
TEST_F(AreaManagerTest, EveryUpgradeRefusesGoldEqualToItsPriceAndSellsForOneMore) {
    StartUp(std::nullopt, 80);  // every decoration's level requirement met
    // The popup helper takes 1 for the area that the managers hold at index 0.
    OpenDecorPopup(1);
    AreaManager& japan = *areaManagers[0];
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.name);
        const int before = p.level(*japan.stallLvlData);
        // Costs are looked up by target level: going from level 1 to level 2 reads the price at 2.
        // The optional is dereferenced directly, so that row must have a price.
        const double price = p.price(0, before + 1)->getValue();
        MyButton* button = p.button(AreaButtons(0));

        SetGold(price);
        EXPECT_FALSE(Interactable(button));
        // The handler is called directly, past the disabled button, to prove that it checks the
        // gold itself. Level and gold must both stay put, since a partial refusal could charge
        // without upgrading.
        p.handler(japan);
        EXPECT_EQ(p.level(*japan.stallLvlData), before);
        EXPECT_DOUBLE_EQ(Gold(), price);

        SetGold(price + 1);
        EXPECT_TRUE(Interactable(button));
        // Created after the refused attempt, so the count of 1 below belongs to the successful
        // purchase alone.
        LogCapture log;
        const int sounds = Played("upgrade");
        p.handler(japan);
        // One frame passes before the results are read, including the saved level and the sound
        // count.
        Frames(1);
        EXPECT_EQ(p.level(*japan.stallLvlData), before + 1);
        // Exactly the price is taken: starting from price + 1 leaves 1. The small tolerance
        // absorbs rounding when a large price is subtracted.
        EXPECT_NEAR(Gold(), 1.0, 1e-6);
        EXPECT_EQ(log.Count(p.logLine), 1);
        EXPECT_EQ(Played("upgrade"), sounds + 1);
        EXPECT_EQ(p.level(SavedData().japanStall), before + 1);
    }
    // The purchases reached the stall.
    Stall& stall = *areas[0].stall;
    // Each upgrade was bought once from level 1, hence row 2 in all these lookups. Decorations 2
    // and 3 fill slots 1 and 2 of the price multipliers, decoration 4 changes the cooking
    // multiplier, and decoration 1 adds places to the queue.
    EXPECT_NEAR(stall.baseticketPrice.getValue(), Data::GetFoodPrice(0, 2).getValue(), 1e-6);
    EXPECT_FLOAT_EQ(stall.countDownTimer, Data::GetCookingSpeed(0, 2));
    EXPECT_FLOAT_EQ(stall.guestSpeed, Data::GetCustomerSpeed(0, 2));
    EXPECT_FLOAT_EQ(stall.cdMultiplierList, Data::GetDecor4Stat(0, 2));
    EXPECT_FLOAT_EQ(stall.ticketPriceMultiplierList[1], Data::GetDecor2Stat(0, 2));
    EXPECT_FLOAT_EQ(stall.ticketPriceMultiplierList[2], Data::GetDecor3Stat(0, 2));
    EXPECT_EQ(LineSize(*stall.waitingQueue), Data::GetQueueSize(0, 2) + Data::GetDecor1Stat(0, 2));
    // Texts follow each purchase; the level text of main 1 reads the new level.
    EXPECT_EQ(TextOf(ui.areaUILevel->AreaInfoTextGroupList[0].mainUpgrade1LvlText), "2");
}

// The first three fields are the situation, the last two what should be visible. The construction
// site and the area are never expected together, and below the required level neither is.
struct Visibility {
    int id;
    int level;
    bool unlocked;
    bool constructionShown;
    bool areaShown;
};

// Adds the Visibility parameter to the area fixture, so each row starts its own fresh park.
class AreaVisibilityTest : public AreaManagerTest, public testing::WithParamInterface<Visibility> {};

TEST_P(AreaVisibilityTest, TheAreaAndItsConstructionSiteFollowThePlayerLevelAndTheUnlockedFlag) {
    // Only ids 1 and 2 make sense here: anything other than 1 sets Mexico's record, and Japan has
    // no row.
    const Visibility& v = GetParam();
    GameData data;
    (v.id == 1 ? data.chinaStall : data.mexicoStall).isUnlocked = v.unlocked;
    StartUp(data, v.level);
    EXPECT_EQ(Shown(areas[v.id].construction), v.constructionShown);
    EXPECT_EQ(Shown(areas[v.id].area), v.areaShown);
    // Income follows the record's flag alone.
    EXPECT_EQ(areaManagers[v.id]->currentProfit > 0.0, v.unlocked);
}

// The rows sit on both sides of the two thresholds: 19 and 20 for China, 44 and 45 for Mexico. The
// row at 60 shows that an open area stays visible well past its threshold.
INSTANTIATE_TEST_SUITE_P(
    ByLevel, AreaVisibilityTest,
    testing::Values(Visibility{1, 19, true, false, false},  // out of reach, whatever the record
                    Visibility{1, 19, false, false, false}, Visibility{1, 20, false, true, false},
                    Visibility{1, 20, true, false, true}, Visibility{2, 44, true, false, false},
                    Visibility{2, 45, false, true, false}, Visibility{2, 60, true, false, true}),
    [](const testing::TestParamInfo<Visibility>& info) {
        // Builds names such as ChinaAtLevel19Open. GoogleTest needs them unique and free of
        // spaces, and area, level and flag together tell the rows apart.
        const Visibility& v = info.param;
        return std::string(v.id == 1 ? "China" : "Mexico") + "AtLevel" + std::to_string(v.level) +
               (v.unlocked ? "Open" : "Closed");
    });

// Covers the change during play, where the previous suite sets the level before start-up. Starting
// at 19 puts the first LevelUp exactly on China's threshold.
TEST_F(AreaManagerTest, ReachingTwentyOrFortyFiveByLevellingUpShowsThatConstructionSiteOnly) {
    StartUp(std::nullopt, 19);
    ASSERT_FALSE(Shown(areas[1].construction));
    player->LevelUp(true);  // 20
    EXPECT_TRUE(Shown(areas[1].construction));
    EXPECT_FALSE(Shown(areas[1].area));
    EXPECT_FALSE(Shown(areas[2].construction));

    player->LevelUp(true);  // 21: nothing changes
    EXPECT_TRUE(Shown(areas[1].construction));
    EXPECT_FALSE(Shown(areas[2].construction));
    // Any level other than 20 or 45 leaves every area alone.
    ui.areaUIButton->UnlockNewLocation(30);
    EXPECT_FALSE(Shown(areas[2].construction));

    // The level is set directly to skip the climb from 21. The LevelUp that follows is what
    // announces 45, so Mexico's site must appear in response to it.
    player->level = 44;
    player->LevelUp(true);  // 45
    EXPECT_TRUE(Shown(areas[2].construction));
    EXPECT_FALSE(Shown(areas[2].area));
}

// Follows the whole chain from pressing the construction button through the reward to the saved
// flag, the visible area and the guests' routes.
TEST_F(AreaManagerTest, AWatchedAdvertisementOpensTheAreaSavesItAndRoutesGuestsThere) {
    engine::AdsConfig config;
    config.autoWatch = true;
    config.rewardedSeconds = 0.5;
    AddAds(config);
    AddCamera();
    StartUp(std::nullopt, 20);
    // The press needs an ad that has already loaded. Without this wait it would take the failure
    // path tested further down.
    Run(0.5);  // the first rewarded ad loads
    ASSERT_TRUE(Shown(areas[1].construction));

    areas[1].constructionButton->Press();
    EXPECT_FALSE(Shown(&renderCamera->gameObject()));  // hidden while the ad plays
    // Longer than the half-second ad, so the reward has been given and the camera is back by the
    // time of the checks.
    Run(1.0);

    EXPECT_TRUE(areaManagers[1]->stallLvlData->isUnlocked);
    EXPECT_TRUE(SavedData().chinaStall.isUnlocked);
    EXPECT_FALSE(Shown(areas[1].construction));
    EXPECT_TRUE(Shown(areas[1].area));
    EXPECT_TRUE(Shown(&renderCamera->gameObject()));
    // Each booth can now send guests to two queues, Japan's and China's. In the test where the
    // opening fails this number stays at 1.
    for (Booth* booth : booths) EXPECT_EQ(booth->totalAvailableNextWaitQueueList, 2);
}

// Compares the total with its parts before and after an opening, so an area that is left out or
// counted while closed breaks the sum.
TEST_F(AreaManagerTest, TheParkIncomeCountsTheGateAndTheOpenAreasAndGrowsWhenChinaOpens) {
    engine::AdsConfig config;
    config.autoWatch = true;
    config.rewardedSeconds = 0.5;
    AddAds(config);
    AddCamera();
    StartUp(std::nullopt, 20);
    Run(0.5);
    ParkIncomeText& income = areaManagers[0]->gameObject().AddComponent<ParkIncomeText>();
    // The component is added after start-up, so its gate and areas have to be filled in by hand
    // before Total is called.
    income.gate = gate;
    income.areas.assign(areaManagers.begin(), areaManagers.end());
    const double before = income.Total();
    EXPECT_DOUBLE_EQ(before, gate->GetProfit() + areaManagers[0]->GetProfit());  // China and Mexico closed
    EXPECT_GT(areaManagers[0]->GetProfit(), 0.0);

    areas[1].constructionButton->Press();
    Run(1.0);
    ASSERT_TRUE(Shown(areas[1].area));
    EXPECT_GT(areaManagers[1]->GetProfit(), 0.0) << "an area earns from the moment it opens";
    EXPECT_NE(ProfitText(1), "0/s");
    // The total may grow by China's profit and nothing else. Japan's and the gate's shares must
    // not move when another area opens.
    EXPECT_DOUBLE_EQ(income.Total(), before + areaManagers[1]->GetProfit());
}

TEST_F(AreaManagerTest, AnAbandonedAdvertisementLeavesTheAreaUnderConstruction) {
    engine::AdsConfig config;
    // Closable at once, closed after 0.2 s and 2 s long, so the ad ends well before its reward is
    // due. The 1 s run below is past the closing but short of the full length, so nothing can be
    // earned by watching to the end.
    config.rewardedClosableAfterSeconds = 0.0;
    config.closeEarlyAfterSeconds = 0.2;
    config.rewardedSeconds = 2.0;
    AddAds(config);
    AddCamera();
    StartUp(std::nullopt, 20);
    Run(0.5);

    areas[1].constructionButton->Press();
    EXPECT_FALSE(Shown(&renderCamera->gameObject()));
    Run(1.0);
    EXPECT_TRUE(Shown(&renderCamera->gameObject()));  // given back when the ad closes
    EXPECT_FALSE(areaManagers[1]->stallLvlData->isUnlocked);
    EXPECT_TRUE(Shown(areas[1].construction));
    EXPECT_FALSE(Shown(areas[1].area));
}

TEST_F(AreaManagerTest, WithNoAdvertisementReadyTheOpeningFailsAtOnceAndCanBeTriedAgain) {
    engine::AdsConfig config;
    // A fill rate of 0 means no request is ever answered with an ad, so waiting half a second does
    // not help.
    config.fillRate = 0.0;
    AddAds(config);
    AddCamera();
    StartUp(std::nullopt, 20);
    Run(0.5);

    LogCapture log;
    // Two rounds show that a failed attempt leaves the button usable, and the two log lines
    // confirm that both presses reached the ad request.
    for (int attempt = 0; attempt < 2; ++attempt) {
        areas[1].constructionButton->Press();
        // Checked straight after the press with no frame in between: the camera must not stay
        // hidden when there is no ad whose closing would bring it back.
        EXPECT_TRUE(Shown(&renderCamera->gameObject()));
        Run(0.5);
    }
    EXPECT_EQ(log.Count("Can not Load Ads To Unlock New Location"), 2);
    EXPECT_FALSE(areaManagers[1]->stallLvlData->isUnlocked);
    EXPECT_FALSE(SavedData().chinaStall.isUnlocked);
    EXPECT_TRUE(Shown(areas[1].construction));
    EXPECT_FALSE(Shown(areas[1].area));
    for (Booth* booth : booths) EXPECT_EQ(booth->totalAvailableNextWaitQueueList, 1);
}

TEST_F(AreaManagerTest, AClosedAreaEarnsNothingAndItsPanelSaysSo) {
    StartUp(std::nullopt, 20);
    EXPECT_DOUBLE_EQ(areaManagers[1]->currentProfit, 0.0);
    // The stall has a price and a cooking time that would earn something, so the zero above is due
    // to the area being closed.
    EXPECT_GT(ExpectedProfit(1), 0.0);
    EXPECT_EQ(ProfitText(1), "0/s");
}

// The food queue holds the queue-size upgrade's places plus decoration 1's, whichever was bought
// first, however often, and when the levels come from a save.
struct QueuePlacesCase {
    // Becomes the test's name through the generator below, so it must be unique and contain no
    // spaces or punctuation.
    const char* name;
    int savedQueueLvl, savedDecorLvl;
    const char* presses;  // 'q' queue size, 'd' decoration 1
};
// Adds the purchase sequence to the area fixture. Each case gets a fresh park, so places from one
// sequence cannot leak into the next.
class QueuePlaces : public AreaManagerTest, public testing::WithParamInterface<QueuePlacesCase> {};

TEST_P(QueuePlaces, TheQueueHoldsTheQueueSizePlusDecorationOnesPlaces) {
    GameData data;
    // The levels go in before StartUp, so the saved cases test the queue built at start-up and not
    // one grown by purchases.
    data.japanStall.stallQueueSizeLvl = GetParam().savedQueueLvl;
    data.japanStall.decorlvl[0] = GetParam().savedDecorLvl;
    StartUp(data, 80);
    OpenDecorPopup(1);
    SetGold(1e12);
    // An empty string skips the loop, which leaves the start-up result to be checked by itself.
    for (const char* press = GetParam().presses; *press; ++press)
        Press(*press == 'q' ? AreaButtons(0).sub2UpgradeBttn : AreaButtons(0).decor1UpgradeBttn);
    // The expected size comes from the levels reached after the presses. The sum holds for any
    // order, while code that overwrites the line with one part, or adds a decoration's full places
    // again at each level, gives a different length.
    const StallLevel& levels = *areaManagers[0]->stallLvlData;
    EXPECT_EQ(LineSize(*areas[0].stall->waitingQueue),
              Data::GetQueueSize(0, levels.stallQueueSizeLvl) + Data::GetDecor1Stat(0, levels.decorlvl[0]));
}

// The sequences mix both orders and repeats. For example, if each press of "qdqdq" buys, the queue
// goes from level 1 to 4 and the decoration from 1 to 3.
INSTANTIATE_TEST_SUITE_P(
    AreaManagerTest, QueuePlaces,
    testing::Values(QueuePlacesCase{"DecorationThenQueue", 1, 1, "dq"},
                    QueuePlacesCase{"QueueThenTwoDecorations", 1, 1, "qdd"},
                    QueuePlacesCase{"TwoDecorationsThenTwoQueues", 1, 1, "ddqq"},
                    QueuePlacesCase{"Alternating", 1, 1, "qdqdq"},
                    QueuePlacesCase{"FromASave", 3, 3, ""},
                    QueuePlacesCase{"FromASaveThenQueue", 3, 3, "q"}),
    [](const testing::TestParamInfo<QueuePlacesCase>& info) { return std::string(info.param.name); });

TEST_F(AreaManagerTest, OnlyDecorationOneLeavesTheProfitAlone) {
    StartUp(std::nullopt, 80);
    OpenDecorPopup(1);
    SetGold(1e9);
    const double profit = areaManagers[0]->currentProfit;
    const int line = LineSize(*areas[0].stall->waitingQueue);

    Press(AreaButtons(0).decor1UpgradeBttn);
    // Level 1 of decoration 1 adds no places, since a fresh stall's line equals the queue size
    // alone. The line therefore grows by the whole level 2 figure.
    EXPECT_EQ(LineSize(*areas[0].stall->waitingQueue), line + Data::GetDecor1Stat(0, 2));
    // A longer line changes neither the price nor the time per sale, the two things the profit is
    // made of, so it must stay exactly the same.
    EXPECT_DOUBLE_EQ(areaManagers[0]->currentProfit, profit);

    Press(AreaButtons(0).decor2UpgradeBttn);
    EXPECT_GT(areaManagers[0]->currentProfit, profit);
    EXPECT_NEAR(areaManagers[0]->currentProfit, ExpectedProfit(0), 1e-4);
    // Kept as a new baseline, so the last purchase is measured against the profit already raised
    // by decoration 2.
    const double withPrice = areaManagers[0]->currentProfit;
    Press(AreaButtons(0).decor4UpgradeBttn);  // a shorter cooking time earns more per second
    EXPECT_GT(areaManagers[0]->currentProfit, withPrice);
    EXPECT_NEAR(areaManagers[0]->currentProfit, ExpectedProfit(0), 1e-4);
}

// The kitchen decoration pays for itself: at the first levels Japan sells one 100 meal per
// (3.365 + 11) s, and the decoration takes a tenth off the 11 s.
TEST_F(AreaManagerTest, TheKitchenDecorationRaisesTheIncomeItIsBoughtFor) {
    StartUp(std::nullopt, 80);
    OpenDecorPopup(1);
    SetGold(1e9);
    // 100 / 14.365 is about 6.96, which the panel rounds to one decimal and shows as 7 without the
    // trailing zero.
    EXPECT_NEAR(areaManagers[0]->currentProfit, 100.0 / (3.365 + 11.0), 1e-3);
    EXPECT_EQ(ProfitText(0), "7/s");
    Press(AreaButtons(0).decor4UpgradeBttn);
    // 11 s less a tenth is 9.9 s. A sale then takes 13.265 s and brings about 7.54 gold a second,
    // shown as 7.5.
    EXPECT_FLOAT_EQ(areas[0].stall->currentCDTimer, 9.9f);
    EXPECT_NEAR(areaManagers[0]->currentProfit, 100.0 / (3.365 + 9.9), 1e-3);
    EXPECT_EQ(ProfitText(0), "7.5/s");
}

// Quicker guests walk the 3.365 s of the way to the stand in less time, so each purchase raises
// the shown profit: Japan's 100 meal over 11 s of cooking earns 100 / (3.365 / speed + 11).
TEST_F(AreaManagerTest, BuyingCustomerSpeedRaisesTheShownProfitAtOnce) {
    StartUp();
    ShowZone(1);
    SetGold(1e9);
    struct Step {
        float speed;
        double profit;
        const char* text;
    };
    // The rows are consecutive levels of customer speed, so their order must match the single
    // purchase made at the end of each round.
    const Step steps[] = {
        {1.0f, 100.0 / (3.365 + 11.0), "7/s"},         // 6.96/s
        {1.1f, 100.0 / (3.365 / 1.1 + 11.0), "7.1/s"},  // 7.11/s
        {1.2f, 100.0 / (3.365 / 1.2 + 11.0), "7.2/s"},  // 7.24/s
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.speed);
        // Ties the row to the level the area really has. If a press failed to buy, or the table
        // changed, the test stops here and not at a confusing profit difference.
        ASSERT_FLOAT_EQ(Data::GetCustomerSpeed(0, areaManagers[0]->stallLvlData->customerSpeedLvl), step.speed);
        EXPECT_NEAR(areaManagers[0]->currentProfit, step.profit, 1e-3);
        EXPECT_NEAR(areaManagers[0]->currentProfit, ExpectedProfit(0), 1e-4);
        EXPECT_EQ(ProfitText(0), step.text);
        // Pressed after the checks, so the first round sees the untouched starting level. The
        // purchase in the last round is not checked.
        Press(AreaButtons(0).sub1UpgradeBttn);
    }
}

TEST_F(AreaManagerTest, TheDoubledIncomeBoostDoublesEveryOpenAreasProfit) {
    StartUp();
    // Taken before the boost, because currentProfit itself changes while the boost runs.
    const double normal = areaManagers[0]->currentProfit;
    hud->OnClickX2Price(1);  // a minute of doubled income, as the shop grants it
    EXPECT_NEAR(areaManagers[0]->currentProfit, 2.0 * normal, 1e-9);
    // Twice nothing is still nothing: the boost must not give a closed area any income.
    EXPECT_DOUBLE_EQ(areaManagers[1]->currentProfit, 0.0);
    // Cuts the minute short. The second of game time that follows lets the countdown notice the
    // zero and put the normal profit back.
    hud->remainingMoneyBoostCountdownTime = 0;  // the countdown runs out
    Run(1.0);
    EXPECT_DOUBLE_EQ(areaManagers[0]->currentProfit, normal);
}

// Uses Mexico, whose own table decides where the queue ends, and starts it at that last level from
// a save.
TEST_F(AreaManagerTest, TheQueueStopsAtTheLastLevelWithASizeInThisAreasTable) {
    GameData data;
    const int last = SaveDataLimits::Get().areas[2].maxStallQueueSizeLvl;
    // These two lines prove that the limit is the real edge: the last level has a size and the
    // next returns 0. Buying past it would ask for a queue with no places.
    ASSERT_GT(Data::GetQueueSize(2, last), 0);
    ASSERT_EQ(Data::GetQueueSize(2, last + 1), 0);
    data.mexicoStall.stallQueueSizeLvl = last;
    LogCapture log;
    StartUp(data, 45);
    EXPECT_EQ(log.Count("Max queue"), 1);
    MyButton* sub2 = AreaButtons(2).sub2UpgradeBttn;
    EXPECT_TRUE(sub2->maxed);
    // With this much gold the price cannot be the reason for the refusal, only the maximum level
    // can.
    SetGold(1e30);
    EXPECT_FALSE(Interactable(sub2));
    // Called directly, past the disabled button, so the handler must stop at the limit by itself
    // and take no gold.
    areaManagers[2]->OnClickSubUpgrade2();
    EXPECT_EQ(areaManagers[2]->stallLvlData->stallQueueSizeLvl, last);
    EXPECT_DOUBLE_EQ(Gold(), 1e30);
}

TEST_F(AreaManagerTest, ABoughtDecorationIsShownWhenTheAreaPopupCloses) {
    StartUp(std::nullopt, 80);
    OpenDecorPopup(1);
    SetGold(1e9);
    Press(AreaButtons(0).decor3UpgradeBttn);
    // A full second with the popup still open shows that the decoration waits for the closing and
    // does not simply appear after a delay.
    Run(1.0);
    EXPECT_FALSE(Shown(areas[0].decor[2]));
    CloseDecorPopup(1);
    Run(0.6);
    EXPECT_TRUE(Shown(areas[0].decor[2]));
    EXPECT_EQ(Played("decorNotice"), 1);
}

// Builds the start by hand in place of StartUp, because the point is that the player data never
// finishes loading.
TEST_F(AreaManagerTest, WithoutThePlayerDataEachAreaStartsItselfAfterThreeRealSeconds) {
    LogCapture log;
    player->Init(1, 0.0f);
    Frames(1);
    // Must come before the saves are initialised, so that the wallet is already inactive when
    // loading begins.
    gold->gameObject().SetActive(false);  // the wallet never reports loaded
    saves->init();
    EXPECT_FALSE(game->playerDataLoaded());
    // Just over the three-second wait, so all three areas have given up and logged their warning.
    Run(3.1);
    for (int id = 0; id < 3; ++id)
        EXPECT_TRUE(
            log.Contains(engine::LogLevel::Warning, "CAN NOT RUN FLOW FOR AREA " + std::to_string(id)));
    Run(1.1);
    EXPECT_TRUE(areaManagers[2]->finishSetup());
    // Drops the lines from the fallback start, so the count below covers only the reaction to the
    // late event.
    log.Clear();
    engine::EventTestRaise::Raise(game->LoadPlayerDataDone);
    // The event arrives after area 2 has already started itself. The area still answers it, and
    // logs the end of its setup once.
    EXPECT_EQ(log.Count("AREA FINISH SETUP 2"), 1);
}

}  // namespace
}  // namespace game::test
