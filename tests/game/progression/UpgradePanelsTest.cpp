/*
 * Checks how upgrade buttons and panel texts follow gold, player level and saved upgrade levels.
 * The first group drives a single button on a bare engine and pins down how its normal, locked and
 * maximum looks override one another. The second group uses the full progression world: each test
 * starts a game, sets gold to refresh the panels, and compares buttons, marks and texts with the
 * cost tables. Expected prices are mostly read from those tables, so they follow a change of
 * balance, while the bonus texts are written out.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Tween.h"
#include "engine/ui/Text.h"

#include "ProgressionWorld.h"
#include "game/data/AreaDataManager.h"
#include "game/data/StGateUpgradeCost.h"
#include "game/data/StGateUpgradeCostTable.h"
#include "game/persistence/SaveDataLimits.h"
#include "game/progression/AreaUILevel.h"
#include "game/progression/AreaUIPrice.h"

namespace game::test {
namespace {

using Data = AreaDataManager;

// ---- one button on its own ----

class MyButtonTest : public testing::Test {
protected:
    // Builds the plain look: the normal text is visible, while the maximum text, the requirement
    // and the blur are hidden. The requirement carries a Text component because SetText writes
    // there.
    MyButtonTest() {
        engine::GameObject& object = engine::GameObject::Create("Upgrade");
        control = &object.AddComponent<engine::Button>();
        button = &object.AddComponent<MyButton>();
        button->text = &engine::GameObject::Create("Normal", &object);
        button->maxText = &engine::GameObject::Create("Max", &object);
        button->maxText->SetActive(false);
        engine::GameObject& requirement = engine::GameObject::Create("Requirement", &object);
        requirement.AddComponent<engine::Text>();
        requirement.SetActive(false);
        button->lvlText = &requirement;
        button->blur = &engine::GameObject::Create("Blur", &object);
        button->blur->SetActive(false);
    }

    // Members are built before the constructor body runs, so the engine exists by the time the
    // body creates its first object.
    engine::Engine engine;
    engine::Button* control = nullptr;
    MyButton* button = nullptr;
};

TEST_F(MyButtonTest, TheMaximumLookWinsOverEveryLaterToggle) {
    button->ToggleMaxOutButton(true);
    EXPECT_TRUE(button->maxed);
    EXPECT_FALSE(control->interactable);
    EXPECT_TRUE(button->maxText->activeSelf());
    EXPECT_FALSE(button->text->activeSelf());

    // Both calls would alter an ordinary button. While `maxed` is set they have no effect, and the
    // lock request is not even recorded in isUnder.
    button->ToggleButton(true);
    button->ToggleIsUnderRequirement(true);
    EXPECT_FALSE(control->interactable);
    EXPECT_FALSE(button->isUnder);
    EXPECT_FALSE(button->blur->activeSelf());
    EXPECT_FALSE(button->IsEnable());

    // Since the lock request was dropped and not stored, leaving the maximum look leads straight
    // to the normal one.
    button->ToggleMaxOutButton(false);
    EXPECT_TRUE(control->interactable);
    EXPECT_TRUE(button->text->activeSelf());
    EXPECT_FALSE(button->maxText->activeSelf());
}

// Locking swaps the normal text for the requirement, adds the blur and turns the control off. The
// work is done only when the state differs from isUnder, so a repeated call cannot overwrite what
// another toggle has set since.
TEST_F(MyButtonTest, TheLockedLookSwitchesOncePerChange) {
    button->ToggleIsUnderRequirement(true);
    EXPECT_TRUE(button->isUnder);
    EXPECT_TRUE(button->lvlText->activeSelf());
    EXPECT_TRUE(button->blur->activeSelf());
    EXPECT_FALSE(button->text->activeSelf());
    EXPECT_FALSE(control->interactable);

    // The same state again changes nothing, not even the interactable flag set in between.
    control->interactable = true;
    button->ToggleIsUnderRequirement(true);
    EXPECT_TRUE(control->interactable);

    button->ToggleIsUnderRequirement(false);
    EXPECT_FALSE(button->lvlText->activeSelf());
    EXPECT_FALSE(button->blur->activeSelf());
    EXPECT_TRUE(button->text->activeSelf());
    EXPECT_TRUE(control->interactable);
}

TEST_F(MyButtonTest, TheSecondRequirementToggleIgnoresTheMaximumButLeavesAHiddenButtonAlone) {
    button->ToggleMaxOutButton(true);
    // Here `false` switches the control back on although the button is maxed, where the first
    // requirement toggle would have done nothing.
    button->ToggleIsUnderRequirement2(false);
    EXPECT_TRUE(control->interactable);

    // With the object hidden, the `true` that follows is ignored, so the control keeps the value
    // it had. IsEnable still reports false, which shows that it looks at more than the
    // interactable flag.
    button->gameObject().SetActive(false);
    button->ToggleIsUnderRequirement2(true);
    EXPECT_TRUE(control->interactable);
    EXPECT_FALSE(button->IsEnable());

    button->SetText("Require Lv 50");
    EXPECT_EQ(button->lvlText->GetComponent<engine::Text>()->text, "Require Lv 50");
}

// ---- the panels of the scene ----

class UpgradePanelsTest : public ProgressionWorld {};

TEST_F(UpgradePanelsTest, AnAreaDecorationBelowItsPlayerLevelIsLockedWhateverTheGold) {
    // The arguments are the area and the level being bought. A new game starts at level 1, so row
    // 2 describes the first purchase.
    const int required = Data::GetDecor1_Lvl(0, 2);
    // Ensures that required - 1 is still a player level of at least 1.
    ASSERT_GT(required, 1);
    StartUp(std::nullopt, required - 1);
    MyButton* decor1 = AreaButtons(0).decor1UpgradeBttn;
    SetGold(1e12);
    EXPECT_TRUE(decor1->isUnder);
    EXPECT_TRUE(Shown(decor1->lvlText));
    // The locked row says when it opens.
    EXPECT_EQ(decor1->lvlText->GetComponent<engine::Text>()->text, "Opens at LV " + std::to_string(required));
    EXPECT_TRUE(Shown(decor1->blur));
    EXPECT_FALSE(Interactable(decor1));

    // The level-up refresh unlocks it; then the gold decides.
    player->level = required;
    // The level was written straight into the field, so this call also brings the refresh. Zero
    // gold separates the two conditions: the row is unlocked but still cannot be bought.
    SetGold(0);
    EXPECT_FALSE(decor1->isUnder);
    EXPECT_FALSE(Shown(decor1->lvlText));
    EXPECT_TRUE(Shown(decor1->text));
    EXPECT_FALSE(Interactable(decor1));
    SetGold(Data::GetDecor1_Cost(0, 2)->getValue() + 1);
    EXPECT_TRUE(Interactable(decor1));
}

TEST_F(UpgradePanelsTest, AnAreasMarkLightsForItsSubButtonsOnlyAndABoothsForAnyOfItsThree) {
    StartUp();
    const double main1 = Data::GetFoodPrice_Cost(0, 2).getValue();
    const double sub1 = Data::GetCustomerSpeed_Cost(0, 2)->getValue();
    const double sub2 = Data::GetQueueSize_Cost(0, 2)->getValue();
    // Without this gap, no amount of gold could buy the main upgrade and leave both sub upgrades
    // out of reach, and the unlit mark below would prove nothing.
    ASSERT_LT(main1, std::min(sub1, sub2));
    engine::GameObject& areaMark = AreaButtons(0).upgradeIndicator->gameObject();

    SetGold(main1 + 1);
    EXPECT_TRUE(Interactable(AreaButtons(0).main1UpgradeBttn));
    EXPECT_FALSE(areaMark.activeSelf());
    // One unit above the cheaper of the two, so a single affordable sub upgrade is enough to light
    // the mark.
    SetGold(std::min(sub1, sub2) + 1);
    EXPECT_TRUE(areaMark.activeSelf());

    const StGateUpgradeCost& row2 = *StGateUpgradeCostTable::getStGateUpgradeCostByID(2);
    engine::GameObject& boothMark =
        GateButtons().GateBoothUpgradeBttnGroupList[0].upgradeIndicator->gameObject();
    SetGold(0);
    EXPECT_FALSE(boothMark.activeSelf());
    // The table stores a price as value and exponent, and IdleNumber joins them into one amount
    // that can be compared with the wallet.
    SetGold(IdleNumber(row2.CostBooth01CdTime_Value, row2.CostBooth01CdTime_Exp).getValue() + 1);
    EXPECT_TRUE(boothMark.activeSelf());
}

TEST_F(UpgradePanelsTest, TheHudNoticeLightsWhenAZoneHasADecorationToBuy) {
    const int required = Data::GetDecor1_Lvl(0, 2);
    StartUp(std::nullopt, required - 1);
    const StGateUpgradeCost& row2 = *StGateUpgradeCostTable::getStGateUpgradeCostByID(2);
    const double gateDecor = IdleNumber(row2.CostDecor01_Value, row2.CostDecor01_Exp).getValue();
    const double japanDecor = Data::GetDecor1_Cost(0, 2)->getValue();
    // NoticeShown reads child 0 by position, so this confirms that the dot really is that child.
    ASSERT_EQ(ui.zoneDecorButtons[0]->child(0)->name, "NoticeDot");

    SetGold(0);
    EXPECT_FALSE(NoticeShown(0));
    EXPECT_FALSE(NoticeShown(1));
    // The larger of the two prices covers both decorations, which leaves the player level as the
    // only thing that can keep Japan's dot dark.
    SetGold(std::max(gateDecor, japanDecor) + 1);
    EXPECT_TRUE(NoticeShown(0));
    EXPECT_FALSE(NoticeShown(1));  // Japan's decorations wait for the player level
    player->level = required;
    // The amount is the same as before. The call is repeated for its refresh, so that the new
    // player level is taken into account.
    SetGold(std::max(gateDecor, japanDecor) + 1);
    EXPECT_TRUE(NoticeShown(1));
    EXPECT_FALSE(NoticeShown(2));  // China's wait for a higher player level
}

TEST_F(UpgradePanelsTest, LevelAndBonusTextsReadTheCurrentLevels) {
    GameData data;
    data.gateData.transportSizeLvl = 4;
    // Level 1 is the unimproved state and these ticket bonuses grow by 10 % a level: the second
    // decoration at level 3 shows +20 %, the third at level 2 shows +10 %.
    data.gateData.decorlvl = {2, 3, 2};
    data.japanStall.decorlvl = {2, 2, 2, 2};
    StartUp(data, 80);

    const GateInfoTextGroup& gate = ui.areaUILevel->gateInfoTextGroup;
    EXPECT_EQ(TextOf(gate.mainUpgrade1LvlText), "1");
    EXPECT_EQ(TextOf(gate.mainUpgrade2LvlText), "4");
    EXPECT_EQ(TextOf(gate.booth1PriceText), "72");
    EXPECT_EQ(TextOf(gate.booth3PriceText), "81");
    EXPECT_EQ(TextOf(gate.decor1BonusText), "Frequency +2 %");
    EXPECT_EQ(TextOf(gate.decor2BonusText), "Ticket price +20 %");
    EXPECT_EQ(TextOf(gate.decor3BonusText), "Ticket price +10 %");

    const AreaInfoTextGroup& japan = ui.areaUILevel->AreaInfoTextGroupList[0];
    EXPECT_EQ(TextOf(japan.mainUpgrade3LvlText), "1");
    EXPECT_EQ(TextOf(japan.decor1BonusText), "Queue +1");
    EXPECT_EQ(TextOf(japan.decor2BonusText), "Ticket price +10 %");
    EXPECT_EQ(TextOf(japan.decor3BonusText), "Ticket price +10 %");
    EXPECT_EQ(TextOf(japan.decor4BonusText), "Speed +10 %");
}

TEST_F(UpgradePanelsTest, PriceTextsShowTheNextLevelAndTheEndRowAtTheMaximum) {
    GameData data;
    // Starting at the highest level leaves no next one to price, while the other gate upgrades
    // still stand at level 1 and show row 2.
    data.gateData.transportSpeedLvl = SaveDataLimits::Get().maxTransportSpeedLvl;
    StartUp(data);
    const GateUpgradePriceTxtGroup& gate = ui.areaUIPrice->gatePriceTextGroup;
    const StGateUpgradeCost& row2 = *StGateUpgradeCostTable::getStGateUpgradeCostByID(2);
    IdleNumber size(row2.CostTransportSize_Value, row2.CostTransportSize_Exp);
    EXPECT_EQ(TextOf(gate.main2UpgradePriceText), size.ToString());
    IdleNumber decor3(row2.CostDecor03_Value, row2.CostDecor03_Exp);
    EXPECT_EQ(TextOf(gate.decor3UpgradePriceText), decor3.ToString());
    EXPECT_EQ(TextOf(gate.main1UpgradePriceText), "0");  // the end row's price

    // The first argument is the area index, so this price belongs to China and must match entry 1
    // of the price list.
    IdleNumber food = Data::GetFoodPrice_Cost(1, 2);
    EXPECT_EQ(TextOf(ui.areaUIPrice->areaPriceTextGroupList[1].main1UpgradePriceText), food.ToString());
}

TEST_F(UpgradePanelsTest, ThePanelButtonsAreBoundToTheirManagersByName) {
    StartUp();
    SetGold(1e20);
    engine::GameObject* main1 = ui.zoneButtonGroups[0]->FindChild("Main1Upgrade");
    ASSERT_NE(main1, nullptr);
    main1->GetComponent<engine::Button>()->Press();
    // One press raises the level from 1 to 2, which shows that the button found by name reaches
    // the gate manager.
    EXPECT_EQ(gate->gateLvlData->transportSpeedLvl, 2);
    EXPECT_TRUE(engine::Tween::IsTweening(*main1));  // a purchase pops its button

    // The name is a path through the children and counts booths from 1, so Booth3 must be entry 2
    // of the button list.
    engine::GameObject* evolve = ui.zoneButtonGroups[0]->FindChild("Booth3/Evolve");
    ASSERT_NE(evolve, nullptr);
    EXPECT_EQ(evolve->GetComponent<MyButton>(), GateButtons().GateBoothUpgradeBttnGroupList[2].evolveBttn);

    ShowZone(3);
    engine::GameObject* sub2 = ui.zoneButtonGroups[3]->FindChild("Sub2Upgrade");
    // Pressing without gold first fixes the level at 1, so the later rise to 2 can only come from
    // the second, paid press. Zone 3 is Mexico, hence areaManagers[2].
    SetGold(0);
    sub2->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(areaManagers[2]->stallLvlData->stallQueueSizeLvl, 1);
    EXPECT_FALSE(engine::Tween::IsTweening(*sub2));  // nothing bought, nothing pops
    SetGold(1e20);
    sub2->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(areaManagers[2]->stallLvlData->stallQueueSizeLvl, 2);
    EXPECT_TRUE(engine::Tween::IsTweening(*sub2));
}

}  // namespace
}  // namespace game::test
