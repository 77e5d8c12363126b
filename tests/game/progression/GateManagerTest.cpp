/*
 * Drives the gate's upgrades through a started progression world and checks what each step leaves
 * in levels, gold, booths, vehicle, panels, sounds, log and saved data. Most tests prepare a save,
 * start up, set the gold and press a button, then compare the result with the data table rows. The
 * expected profit is worked out a second time here, apart from the game's own calculation. The
 * table rows are looked up by level, so a level without a row can't be used. Tests about delays
 * run time to just before and just after the moment of change.
 */
#include "game/progression/GateManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProgressionWorld.h"
#include "engine/core/Log.h"
#include "game/data/StGateUpgrade.h"
#include "game/data/StGateUpgradeCost.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/data/StGateUpgradeTable.h"
#include "game/persistence/SaveDataLimits.h"
#include "game/progression/AreaUILevel.h"
#include "support/EventRaise.h"

namespace game::test {
namespace {

using engine::LogCapture;

class GateManagerTest : public ProgressionWorld {};

// The lookup returns a pointer that is dereferenced unchecked, so the level must have a row in the
// table; the same holds for CostRow.
const StGateUpgrade& Row(int lvl) {
    return *StGateUpgradeTable::getStGateUpgradeByID(lvl);
}
const StGateUpgradeCost& CostRow(int lvl) {
    return *StGateUpgradeCostTable::getStGateUpgradeCostByID(lvl);
}

// The gate's profit per second worked out by hand from the table rows of its levels, with
// `openBooths` booths counted.
double ExpectedProfit(const GateLevel& levels, int openBooths) {
    // The sum is halved in whole numbers before the cast to float, so 1 to 4 guests average 2, not
    // 2.5. Moving the cast inside the division would change the expected profit.
    const std::vector<int>& size = Row(levels.transportSizeLvl).MinMaxCustomer;
    const float avg = static_cast<float>((size[0] + size[1]) / 2);
    const float freq = Row(levels.transportSpeedLvl).CarFrequency[1];
    // Guests per second: one vehicle's guests divided by the time it takes, which is half a second
    // per guest plus the frequency plus 3. With 2 guests and a frequency of 6 that would be 2 / (1
    // + 6 + 3) = 0.2.
    const float arrival = (1.0f / (avg * 0.5f + (freq + 3.0f))) * avg;
    float service = 0.0f;
    double prices = 0.0;
    // Each booth has its own price columns and its own price level, so the three rows read here
    // can differ. A price is its value times ten to the exponent: 1.5 with exponent 3 is 1500.
    const double booth[3] = {Row(levels.boothPriceLvl[0]).Booth01Price_Value *
                                 std::pow(10.0, Row(levels.boothPriceLvl[0]).Booth01Price_Exp),
                             Row(levels.boothPriceLvl[1]).Booth02Price_Value *
                                 std::pow(10.0, Row(levels.boothPriceLvl[1]).Booth02Price_Exp),
                             Row(levels.boothPriceLvl[2]).Booth03Price_Value *
                                 std::pow(10.0, Row(levels.boothPriceLvl[2]).Booth03Price_Exp)};
    // Booths open in list order, so counting from index 0 takes the open ones. Service rates add
    // up, because the booths work side by side: service times of 2 s and 4 s give 0.5 + 0.25 =
    // 0.75 guests per second.
    for (int i = 0; i < openBooths; ++i) {
        service += 1.0f / Row(levels.boothCdTimeLvl[i]).BoothCdTime;
        prices += booth[i];
    }
    // The slower of arrival and service limits the guests who pay, and each pays the average price
    // of the open booths. `openBooths` must be at least 1, as zero would divide zero by zero.
    return static_cast<double>(std::min(arrival, service)) * (prices / openBooths);
}

// The baseline for the other tests: the level data equals a default GateLevel, one booth takes
// guests, and the profit on the panel is already worked out once the set-up has finished.
TEST_F(GateManagerTest, ANewGameStartsAtLevelOneWithTheFirstBoothOpenAndNothingBuilt) {
    StartUp();

    ASSERT_NE(gate->gateLvlData, nullptr);
    EXPECT_EQ(*gate->gateLvlData, GateLevel());
    EXPECT_TRUE(gate->finishedSetup());
    EXPECT_TRUE(game->gateLoaded);

    // Booth 0 takes the lane and line sizes of booth-line row 1; the others stay closed.
    const std::vector<int>& info = Row(1).BoothInfo;
    EXPECT_EQ(OpenLanes(*booths[0]), info[1]);
    EXPECT_EQ(LineSize(*booths[0]->waitingQueue), info[2]);
    EXPECT_FALSE(booths[1]->gameObject().activeSelf());
    EXPECT_FALSE(booths[2]->gameObject().activeSelf());
    // The vehicle may send guests only to lines of open booths, so the list holds one entry here,
    // not three.
    EXPECT_EQ(transport->waitQueueList, std::vector<WaitingQueue1*>{booths[0]->waitingQueue});
    for (engine::GameObject* decoration : gateDecor) EXPECT_FALSE(decoration->activeSelf());

    EXPECT_FLOAT_EQ(transport->baseFrequency, Row(1).CarFrequency[1]);
    EXPECT_NEAR(gate->currentProfit, ExpectedProfit(GateLevel(), 1), 1e-4);
    const std::string& profitText = ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text;
    EXPECT_EQ(profitText.substr(profitText.size() - 2), "/s");
    EXPECT_EQ(ui.areaUILevel->gateInfoTextGroup.profitPerSecText2->text, profitText);
}

// One upgrade as the purchase test needs it: the button on the panel, the handler called without
// the button, the level it raises, the price column it reads and the line it logs. The price
// function expects the cost row of the level being bought, not of the current one.
struct Purchase {
    const char* name;
    std::function<MyButton*(GateUpgradeButtonGroup&)> button;
    std::function<void(GateManager&)> handler;
    std::function<int(const GateLevel&)> level;
    std::function<IdleNumber(const StGateUpgradeCost&)> price;
    const char* logLine;
};

// Booth upgrades are sampled over different booths, so a handler that ignored its index or read
// another booth's column would show up. Each entry raises a level that no other entry touches,
// which lets all of them run one after another in the same session.
const Purchase kPurchases[] = {
    {"main 1", [](auto& g) { return g.main1UpgradeBttn; }, [](GateManager& m) { m.OnClickMainUpgrade1(); },
     [](const GateLevel& l) { return l.transportSpeedLvl; },
     [](const StGateUpgradeCost& c) {
         return IdleNumber(c.CostTransportFreq_Value, c.CostTransportFreq_Exp);
     },
     "UPDATE TRP FREQ"},
    {"main 2", [](auto& g) { return g.main2UpgradeBttn; }, [](GateManager& m) { m.OnClickMainUpgrade2(); },
     [](const GateLevel& l) { return l.transportSizeLvl; },
     [](const StGateUpgradeCost& c) {
         return IdleNumber(c.CostTransportSize_Value, c.CostTransportSize_Exp);
     },
     "UPDATE TRP SIZE"},
    {"main 3", [](auto& g) { return g.main3UpgradeBttn; }, [](GateManager& m) { m.OnClickMainUpgrade3(); },
     [](const GateLevel& l) { return l.boothLineLvl; },
     [](const StGateUpgradeCost& c) { return IdleNumber(c.CostBooth_Value, c.CostBooth_Exp); },
     "UPDATE LINE"},
    {"sub 1 of booth 0", [](auto& g) { return g.GateBoothUpgradeBttnGroupList[0].sub1UpgradeBttn; },
     [](GateManager& m) { m.OnClickSubUpgrade1(0); }, [](const GateLevel& l) { return l.boothCdTimeLvl[0]; },
     [](const StGateUpgradeCost& c) {
         return IdleNumber(c.CostBooth01CdTime_Value, c.CostBooth01CdTime_Exp);
     },
     "UPDATE BOOTH CD"},
    {"sub 1 of booth 2", [](auto& g) { return g.GateBoothUpgradeBttnGroupList[2].sub1UpgradeBttn; },
     [](GateManager& m) { m.OnClickSubUpgrade1(2); }, [](const GateLevel& l) { return l.boothCdTimeLvl[2]; },
     [](const StGateUpgradeCost& c) {
         return IdleNumber(c.CostBooth03CdTime_Value, c.CostBooth03CdTime_Exp);
     },
     "UPDATE BOOTH CD"},
    {"sub 2 of booth 1", [](auto& g) { return g.GateBoothUpgradeBttnGroupList[1].sub2UpgradeBttn; },
     [](GateManager& m) { m.OnClickSubUpgrade2(1); }, [](const GateLevel& l) { return l.boothPriceLvl[1]; },
     [](const StGateUpgradeCost& c) { return IdleNumber(c.CostBooth02Price_Value, c.CostBooth02Price_Exp); },
     "UPDATE BOOTH TICKET PRICE"},
    {"decoration 1", [](auto& g) { return g.decor1UpgradeBttn; },
     [](GateManager& m) { m.OnClickDecor1Upgrade(); }, [](const GateLevel& l) { return l.decorlvl[0]; },
     [](const StGateUpgradeCost& c) { return IdleNumber(c.CostDecor01_Value, c.CostDecor01_Exp); },
     "UPGRADE DECOR 1"},
    {"decoration 2", [](auto& g) { return g.decor2UpgradeBttn; },
     [](GateManager& m) { m.OnClickDecor2Upgrade(); }, [](const GateLevel& l) { return l.decorlvl[1]; },
     [](const StGateUpgradeCost& c) { return IdleNumber(c.CostDecor02_Value, c.CostDecor02_Exp); },
     "UPGRADE DECOR 2"},
    {"decoration 3", [](auto& g) { return g.decor3UpgradeBttn; },
     [](GateManager& m) { m.OnClickDecor3Upgrade(); }, [](const GateLevel& l) { return l.decorlvl[2]; },
     [](const StGateUpgradeCost& c) { return IdleNumber(c.CostDecor03_Value, c.CostDecor03_Exp); },
     "UPGRADE DECOR 3"},
};

// Gold must exceed the price, so holding exactly the price is refused by the button and by the
// handler. The loop runs in one started game, which is why levels and sound counts are compared
// with their values before each purchase.
TEST_F(GateManagerTest, EveryUpgradeRefusesGoldEqualToItsPriceAndSellsForOneMore) {
    StartUp();
    // The popup stays open through the whole loop, because the last three entries press decoration
    // buttons.
    OpenDecorPopup(0);
    for (const Purchase& p : kPurchases) {
        SCOPED_TRACE(p.name);
        const int before = p.level(*gate->gateLvlData);
        // The price of an upgrade stands in the row of the level it leads to: going from level 1
        // to 2 costs what row 2 says.
        const double price = p.price(CostRow(before + 1)).getValue();
        MyButton* button = p.button(GateButtons());

        SetGold(price);
        EXPECT_FALSE(Interactable(button));
        p.handler(*gate);  // the handler is the second guard behind the button
        EXPECT_EQ(p.level(*gate->gateLvlData), before);
        EXPECT_DOUBLE_EQ(Gold(), price);

        // One gold above the price is the smallest whole amount that passes, and it leaves 1 gold,
        // which proves that exactly the price was taken.
        SetGold(price + 1);
        EXPECT_TRUE(Interactable(button));
        // A new capture for each entry: the two service-time entries log the same line, so a
        // shared one would count 2 at the second.
        LogCapture log;
        const int sounds = Played("upgrade");
        Press(button);
        // The saved data is read below, and changes are written as a frame ends, so one frame has
        // to pass after the press.
        Frames(1);
        EXPECT_EQ(p.level(*gate->gateLvlData), before + 1);
        EXPECT_NEAR(Gold(), 1.0, 1e-6);
        EXPECT_EQ(log.Count(p.logLine), 1);
        EXPECT_EQ(Played("upgrade"), sounds + 1);
        EXPECT_EQ(p.level(SavedData().gateData), before + 1);
        // The panels show the next level's price at once.
        EXPECT_FALSE(Interactable(button));  // 1 gold left
    }
}

// Start-up goes straight from one open booth to three, so the middle booth never has a row of its
// own as the newest one. It must still end up as if it had been bought level by level.
TEST_F(GateManagerTest, LoadingASaveThatOpensThreeBoothsFillsThePassedOverBoothAndQueuesThemInOrder) {
    GameData data;
    data.gateData.boothLineLvl = 15;  // three booths
    ASSERT_EQ(Row(15).BoothInfo[0], 3);
    StartUp(data);

    EXPECT_TRUE(booths[1]->gameObject().activeSelf());
    EXPECT_TRUE(booths[2]->gameObject().activeSelf());
    // Booth 1 was passed over: full lanes and line. Booth 2 gets the row's sizes.
    EXPECT_EQ(OpenLanes(*booths[1]), static_cast<int>(booths[1]->lane->laneList.size()));
    EXPECT_EQ(LineSize(*booths[1]->waitingQueue),
              static_cast<int>(booths[1]->waitingQueue->positionTFList.size()));
    EXPECT_EQ(OpenLanes(*booths[2]), Row(15).BoothInfo[1]);
    EXPECT_EQ(LineSize(*booths[2]->waitingQueue), Row(15).BoothInfo[2]);
    // The vehicle's list must follow booth order even though several booths open in one go.
    const std::vector<WaitingQueue1*> order{booths[0]->waitingQueue, booths[1]->waitingQueue,
                                            booths[2]->waitingQueue};
    EXPECT_EQ(transport->waitQueueList, order);
    EXPECT_NEAR(gate->currentProfit, ExpectedProfit(data.gateData, 3), 1e-3);
}

// Closed booths can have upgrades bought ahead. Booths 1 and 2 have high levels here but are
// closed, so their short service times and high prices must stay out of the sum.
TEST_F(GateManagerTest, ProfitCountsOnlyOpenBoothsAndHalvesTheGuestSumInWholeNumbers) {
    GameData data;
    data.gateData.transportSizeLvl = 2;  // 1 to 4 guests: (1 + 4) / 2 = 2 whole guests on average
    data.gateData.boothCdTimeLvl = {1, 12, 20};
    data.gateData.boothPriceLvl = {1, 30, 30};
    StartUp(data);

    // Only booth 0 is open: min(arrival, 1 / its service time) × its own base price.
    const float arrival = (1.0f / (2.0f * 0.5f + (Row(1).CarFrequency[1] + 3.0f))) * 2.0f;
    // The price is used without its exponent, which holds only as long as row 1 has exponent 0 for
    // booth 1.
    const double expected = std::min(arrival, 1.0f / Row(1).BoothCdTime) * Row(1).Booth01Price_Value;
    EXPECT_NEAR(gate->currentProfit, expected, 1e-4);
    EXPECT_NEAR(gate->GetProfit(), ExpectedProfit(data.gateData, 1), 1e-4);
}

// Averaging the prices over zero booths would give 0 / 0, which is not a number. The comparison
// with 0.0 catches that, since such a value equals nothing, and the text must read "0/s".
TEST_F(GateManagerTest, WithNoBoothOpenTheGateEarnsNothingRatherThanNoNumber) {
    StartUp();
    booths[0]->gameObject().SetActive(false);
    gate->CalculateProfit();
    EXPECT_EQ(gate->currentProfit, 0.0);
    EXPECT_EQ(ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text, "0/s");
}

// Buying only marks a decoration for showing. Closing the popup starts the half-second wait, after
// which all marked ones appear together and share one sound.
TEST_F(GateManagerTest, BoughtDecorationsAppearTogetherHalfASecondAfterThePopupClosesWithOneSound) {
    StartUp();
    SetGold(1e7);
    OpenDecorPopup(0);
    Press(GateButtons().decor1UpgradeBttn);
    Press(GateButtons().decor3UpgradeBttn);
    // A full second is longer than the half-second wait, so this shows that the wait counts from
    // the closing and not from the purchase.
    Run(1.0);
    EXPECT_FALSE(gateDecor[0]->activeSelf());  // still hidden while the popup is open
    EXPECT_FALSE(gateDecor[2]->activeSelf());
    const int notices = Played("decorNotice");

    CloseDecorPopup(0);
    EXPECT_FALSE(Shown(ui.zoneDecorPopups[0]));
    // 0.4 s is still before the half second; the 0.2 s further down bring it to 0.6 s, just past
    // it.
    Run(0.4);
    EXPECT_FALSE(gateDecor[0]->activeSelf());
    Run(0.2);
    EXPECT_TRUE(gateDecor[0]->activeSelf());
    EXPECT_TRUE(gateDecor[2]->activeSelf());
    EXPECT_FALSE(gateDecor[1]->activeSelf());
    EXPECT_EQ(Played("decorNotice"), notices + 1);

    // Closing again with nothing bought shows nothing and plays nothing.
    OpenDecorPopup(0);
    CloseDecorPopup(0);
    // Long enough for the wait to have run out, so an unwanted second sound would have been
    // counted by now.
    Run(0.6);
    EXPECT_EQ(Played("decorNotice"), notices + 1);
}

// A decoration stands from level 2 on, while level 1 means not built. Loading must show it
// directly, without the wait and the sound of a purchase.
TEST_F(GateManagerTest, ASavedDecorationStandsAtStartUpWithoutSound) {
    GameData data;
    data.gateData.decorlvl = {1, 2, 1};
    StartUp(data);
    EXPECT_TRUE(gateDecor[1]->activeSelf());
    EXPECT_FALSE(gateDecor[0]->activeSelf());
    EXPECT_EQ(Played("decorNotice"), 0);
}

// The panel's profit is worked out from base values. Decorations change what the vehicle and the
// booths really use, so these move while the profit and its text stay as they were.
TEST_F(GateManagerTest, DecorationBonusesChangeTheVehicleAndTheBoothsButNotTheProfit) {
    StartUp();
    const double profit = gate->currentProfit;
    const std::string text = ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text;
    SetGold(1e7);
    OpenDecorPopup(0);
    Press(GateButtons().decor1UpgradeBttn);
    Press(GateButtons().decor2UpgradeBttn);

    EXPECT_FLOAT_EQ(transport->frequencyMultiplier, Row(2).Decor[0]);
    // The first decoration shortens the vehicle's interval by its share: with a bonus of 0.1, an
    // interval of 10 would become 9.
    EXPECT_FLOAT_EQ(transport->currentFrequency, (1.0f - Row(2).Decor[0]) * Row(1).CarFrequency[1]);
    // The second decoration fills slot 0 of each booth's multipliers, closed booths included, and
    // the third fills slot 1. The price is the base price times one plus the share.
    for (Booth* booth : booths) EXPECT_FLOAT_EQ(booth->priceMultiplierList[0], Row(2).Decor[1]);
    EXPECT_NEAR(booths[0]->currentPrice.getValue(), Row(1).Booth01Price_Value * (1.0 + Row(2).Decor[1]),
                1e-3);
    EXPECT_DOUBLE_EQ(gate->currentProfit, profit);
    EXPECT_EQ(ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text, text);
}

// The bonuses are loaded while booth 1 is still closed, so opening it must not reset its
// multipliers or leave them empty.
TEST_F(GateManagerTest, ABoothOpenedLaterStillGetsTheDecorationPriceBonuses) {
    GameData data;
    data.gateData.boothLineLvl = 7;  // one booth; the next level opens the second
    data.gateData.decorlvl = {1, 2, 2};
    StartUp(data);
    SetGold(1e9);
    Press(GateButtons().main3UpgradeBttn);
    ASSERT_TRUE(booths[1]->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(booths[1]->priceMultiplierList[0], Row(2).Decor[1]);
    EXPECT_FLOAT_EQ(booths[1]->priceMultiplierList[1], Row(2).Decor[2]);
}

// At an evolve step the price button gives way to the evolve button, which asks for a player level
// instead of gold. Evolving raises the evolve level and also the price level, here from 16 to 17,
// and then frees the locked service-time upgrade.
TEST_F(GateManagerTest, ABoothEvolvesAtItsRequiredPlayerLevelAndGetsItsPriceButtonBack) {
    GameData data;
    // The next price level and the next service-time level both need evolve level 1.
    data.gateData.boothPriceLvl = {16, 1, 1};
    data.gateData.boothCdTimeLvl = {16, 1, 1};
    ASSERT_EQ(CostRow(17).CostBooth01Price_EvolveLvl, 1);
    // Player level 24 is one below the required 25, so raising it by one is all that should unlock
    // the button.
    StartUp(data, 24);
    const int required = CostRow(17).CostBooth01Price_Lvl;
    ASSERT_EQ(required, 25);

    GateBoothUpgradeButtonGroup& booth0 = GateButtons().GateBoothUpgradeBttnGroupList[0];
    EXPECT_FALSE(Shown(&booth0.sub2UpgradeBttn->gameObject()));
    ASSERT_TRUE(Shown(&booth0.evolveBttn->gameObject()));
    EXPECT_EQ(TextOf(booth0.evolveBttn->lvlText->GetComponent<engine::Text>()), "Require Lv 25");
    // The lock uses the same `maxed` flag as a real maximum, although level 16 is not the last
    // one.
    EXPECT_TRUE(booth0.sub1UpgradeBttn->maxed);  // locked until the evolve

    // Gold does not matter for the evolve: only the player level.
    SetGold(1e12);
    EXPECT_FALSE(Interactable(booth0.evolveBttn));
    // The indicator may not exist yet at this point, so a missing one counts as not shown. Once
    // the level is reached it must exist, and the later check reads it directly.
    EXPECT_FALSE(Shown(booth0.upgradeIndicator ? &booth0.upgradeIndicator->gameObject() : nullptr));
    player->level = required;
    // Emptying the wallet proves that the evolve is free: the button is usable with 0 gold, and
    // the balance is still 0 afterwards.
    SetGold(0);
    EXPECT_TRUE(Interactable(booth0.evolveBttn));
    EXPECT_TRUE(Shown(&booth0.upgradeIndicator->gameObject()));

    Press(booth0.evolveBttn);
    EXPECT_EQ(gate->gateLvlData->boothEvolveLvl[0], 1);
    EXPECT_EQ(gate->gateLvlData->boothPriceLvl[0], 17);
    EXPECT_TRUE(Shown(&booth0.sub2UpgradeBttn->gameObject()));
    EXPECT_FALSE(Shown(&booth0.evolveBttn->gameObject()));
    EXPECT_FALSE(booth0.sub1UpgradeBttn->maxed);
    EXPECT_NEAR(booths[0]->basePrice.getValue(), Row(17).Booth01Price_Value, 1e-3);
    EXPECT_DOUBLE_EQ(Gold(), 0.0);
    const GameData saved = SavedData();
    EXPECT_EQ(saved.gateData.boothEvolveLvl[0], 1);
    EXPECT_EQ(saved.gateData.boothPriceLvl[0], 17);
}

// The profit must be worked out again both when the boost starts and when it ends, without any
// upgrade in between to trigger it.
TEST_F(GateManagerTest, TheDoubledIncomeBoostDoublesAndRestoresTheProfitAtOnce) {
    StartUp();
    const double normal = gate->currentProfit;
    const std::string normalText = ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text;
    hud->OnClickX2Price(1);  // a minute of doubled income, as the shop grants it
    EXPECT_NEAR(gate->currentProfit, 2.0 * normal, 1e-9);
    EXPECT_NE(ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text, normalText);
    // Setting the remaining time to zero spares the test a minute of running; the second that
    // follows lets the countdown notice it.
    hud->remainingMoneyBoostCountdownTime = 0;  // the countdown runs out
    Run(1.0);
    EXPECT_DOUBLE_EQ(gate->currentProfit, normal);
    EXPECT_EQ(ui.areaUILevel->gateInfoTextGroup.profitPerSecText->text, normalText);
}

// With no next level there is no cost row to show, so each button must switch to its maximum state
// at start-up. Every line is expected exactly once, which also catches a panel refreshed twice.
TEST_F(GateManagerTest, EveryUpgradeAtItsMaximumLogsItsLineAndShowsMaxAtEveryStart) {
    const SaveDataLimits& limits = SaveDataLimits::Get();
    GameData data;
    GateLevel& g = data.gateData;
    g.transportSpeedLvl = limits.maxTransportSpeedLvl;
    g.transportSizeLvl = limits.maxTransportSizeLvl;
    g.boothLineLvl = limits.maxBoothLineLvl;
    g.boothCdTimeLvl = limits.maxBoothCdTimeLvl;
    g.boothPriceLvl = limits.maxBoothPriceLvl;
    g.boothEvolveLvl = limits.maxBoothEvolveLvl;
    g.decorlvl = limits.maxGateDecorLvl;
    // The capture has to exist before the start, because the lines are logged during the set-up.
    LogCapture log;
    StartUp(data);

    for (const char* line : {"Max transport speed", "Max transport size", "Max booth line", "Max decor 1",
                             "Max decor 2", "Max decor 3"}) {
        EXPECT_EQ(log.Count(line), 1) << line;
    }
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(log.Count("Max booth " + std::to_string(n) + " cd time"), 1) << n;
        EXPECT_EQ(log.Count("Max booth " + std::to_string(n) + " ticket price"), 1) << n;
    }
    // More gold than enough, so a button that stays disabled does so because of the maximum and
    // not the price.
    SetGold(1e30);
    for (MyButton* button : {GateButtons().main1UpgradeBttn, GateButtons().decor2UpgradeBttn,
                             GateButtons().GateBoothUpgradeBttnGroupList[1].sub2UpgradeBttn}) {
        EXPECT_TRUE(button->maxed);
        EXPECT_FALSE(Interactable(button));
        EXPECT_TRUE(Shown(button->maxText));
        EXPECT_TRUE(Shown(button->text)) << "the title stays";
        EXPECT_FALSE(Shown(button->priceText)) << "the maximum takes the price's place";
    }
}

// The gate normally waits for the player data. If that never arrives, a limit of three real
// seconds starts the set-up anyway, and a late report must not start it a second time.
TEST_F(GateManagerTest, WithoutThePlayerDataTheSetUpStartsAfterThreeRealSecondsAndRunsOnce) {
    LogCapture log;
    // These steps replace the usual StartUp(), since the wallet has to be switched off before the
    // save is handed out.
    player->Init(1, 0.0f);
    Frames(1);
    gold->gameObject().SetActive(false);  // the wallet never reports loaded
    saves->init();
    EXPECT_FALSE(game->playerDataLoaded());
    engine::Time::SetTimeScale(0.0f);  // the loading screen stops game time, not real time
    // Just short of the limit; the next 0.2 s bring it to 3.1 s. The limit must run on unscaled
    // time, or it would never be reached while the time scale is 0.
    Run(2.9);
    EXPECT_FALSE(gate->beginSetup());
    Run(0.2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CAN NOT RUN FLOW FOR GATE"));
    EXPECT_TRUE(gate->beginSetup());
    // The set-up has two stages: it begins on real time, but its apply pass waits on game time and
    // so stays pending until the time scale is back at 1.
    EXPECT_FALSE(gate->finishedSetup());  // the apply pass waits one second of game time
    engine::Time::SetTimeScale(1.0f);
    Run(1.1);
    EXPECT_TRUE(gate->finishedSetup());

    // The player data reported late only logs.
    log.Clear();
    // The late report logs its own line, and the warning of the time limit must not appear again.
    engine::EventTestRaise::Raise(game->LoadPlayerDataDone);
    EXPECT_EQ(log.Count("GATE FINISH SETUP"), 1);
    EXPECT_EQ(log.Count("CAN NOT RUN FLOW FOR GATE"), 0);
}

}  // namespace
}  // namespace game::test
