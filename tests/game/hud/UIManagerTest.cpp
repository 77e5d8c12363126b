/*
 * Exercises the parts of the HUD outside its boosts: switching between zones, decoration notices,
 * the level bar, the wallet texts, the navigation toggle and the rule that a single HUD exists.
 * The HUD acts on objects the fixture wires to it, and the tests read the result from the active
 * state of those objects, their texts, running tweens and the sounds started. The wallet and level
 * texts follow their sources from the HUD's first frame on, so tests that depend on this run a
 * frame first.
 */
#include <gtest/gtest.h>

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "game/progression/Navigation.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

// Leaves the zone list empty, so a test that needs zones calls MakeZones itself.
class UIManagerTest : public HudTestWorld {
protected:
    UIManagerTest() { MakeHud(); }

    // Four zone groups, the first shown, each decoration button with its notice dot first.
    void MakeZones() {
        for (const char* name : {"Gate", "Japan", "China", "Mexico"}) {
            UIManager::AreaUIGroup group;
            group.name = name;
            group.buttonGroup = &GameObject::Create(std::string(name) + "Buttons");
            group.decalButton = &GameObject::Create(std::string(name) + "Decor");
            // Has to be created before the label, because Dot() looks for the notice dot as the
            // first child.
            GameObject::Create("NoticeDot", group.decalButton).SetActive(false);
            GameObject::Create("Label", group.decalButton);
            group.indicator = &GameObject::Create(std::string(name) + "Indicator");
            hud->AreaUIGroupList.push_back(group);
        }
        for (std::size_t i = 1; i < hud->AreaUIGroupList.size(); ++i) Show(i, false);
    }
    void Show(std::size_t zone, bool on) {
        const UIManager::AreaUIGroup& g = hud->AreaUIGroupList[zone];
        g.buttonGroup->SetActive(on);
        g.decalButton->SetActive(on);
        g.indicator->SetActive(on);
    }
    // A zone counts as shown when its buttons, decoration button and indicator are all active, so
    // one that is switched on halfway reads as not shown.
    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (const UIManager::AreaUIGroup& g : hud->AreaUIGroupList)
            shown.push_back(g.buttonGroup->activeSelf() && g.decalButton->activeSelf() && g.indicator->activeSelf());
        return shown;
    }
    bool Dot(std::size_t zone) const { return hud->AreaUIGroupList[zone].decalButton->child(0)->activeSelf(); }
};

TEST_F(UIManagerTest, SwitchUIShowsOneZoneAndIgnoresTheCurrentOrAMissingIndex) {
    MakeZones();
    Navigation& bar = GameObject::Create("Navigation").AddComponent<Navigation>();
    bar.isDisplay = false;

    hud->SwitchUI(2);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(hud->currentIndex, 2);
    EXPECT_FALSE(bar.isDisplay);  // a hidden bar stays hidden

    // 2 is the zone already shown, 4 is one past the last, and 9 and -1 are far outside and below.
    // None of them may change the zones or the current index.
    for (int ignored : {2, 4, 9, -1}) {
        hud->SwitchUI(ignored);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false})) << ignored;
        EXPECT_EQ(hud->currentIndex, 2);
    }

    // The same switch with the bar visible: the zone changes and the bar keeps its state here too.
    bar.isDisplay = true;
    hud->SwitchUI(3);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true}));
    EXPECT_TRUE(bar.isDisplay);
}

TEST_F(UIManagerTest, DecorationNoticeFindsTheZoneByNameOrByAreaId) {
    MakeZones();
    struct Case {
        bool active;
        int id;
        const char* name;
        std::size_t zone;
    } cases[] = {{true, 0, "", 1}, {true, 1, "", 2}, {true, 2, "", 3}, {true, 7, "Gate", 0}, {false, 1, "", 2}};
    // Area ids begin at the second zone, so id 0 is Japan at index 1. A name decides over the id:
    // "Gate" with id 7 reaches index 0. The last case switches off the dot that the second one
    // switched on.
    for (const Case& c : cases) {
        hud->UpdateDecorNotice_New(c.active, c.id, c.name);
        EXPECT_EQ(Dot(c.zone), c.active) << c.id << " " << c.name;
    }
    // An unknown id without a name reaches no zone.
    hud->UpdateDecorNotice_New(true, 5, "");
    // The last case left this dot off while the other three are still on, so this is the one that
    // could reveal a wrong hit.
    EXPECT_FALSE(Dot(2));
}

TEST_F(UIManagerTest, FullLevelBarOffersTheLevelUpAndRingsUnlessLoading) {
    MakeAudio();
    // The second argument marks an update during loading: the level-up button appears but no sound
    // is played.
    hud->UpdateLevelSlider(1, true);
    // The parent of the slider is what gets hidden, so the whole bar goes and not just its moving
    // part.
    EXPECT_FALSE(hud->lvlSlider->gameObject().parent()->activeSelf());
    EXPECT_TRUE(hud->lvlUp->gameObject().activeSelf());
    RunSeconds(0.2);
    EXPECT_EQ(SoundsStarted("levelUpNotice"), 0);

    // A value above 1 counts as a full bar too.
    hud->UpdateLevelSlider(1.2f, false);
    RunSeconds(0.2);
    EXPECT_EQ(SoundsStarted("levelUpNotice"), 1);
}

TEST_F(UIManagerTest, LevelUpButtonRaisesTheLevelAndEmptiesTheBar) {
    MakeAudio();
    RunSeconds(kFrame);  // the HUD's first frame: it follows the level from now on
    // Exactly the experience for level 2, which is why the bar is empty after the level-up.
    level->experience = UserLevel::ExperienceOfLevel(2);
    // Passed as loading, so the notice sound stays out of this test.
    hud->UpdateLevelSlider(1, true);
    hud->lvlUp->Press();  // bound when the HUD was made
    EXPECT_EQ(level->level, 2);
    EXPECT_TRUE(engine::Tween::IsTweening(*hud->lvlTxt->gameObject().parent()));  // the level chip pops
    EXPECT_EQ(hud->lvlTxt->text, "LV 2");
    EXPECT_EQ(hud->lvlSlider->value(), 0);
    EXPECT_TRUE(hud->lvlSlider->gameObject().parent()->activeSelf());
    EXPECT_FALSE(hud->lvlUp->gameObject().activeSelf());
    RunSeconds(0.2);
    EXPECT_EQ(SoundsStarted("levelUp"), 1);

    // Raises the level although the test added no experience since the last one, and without the
    // sound, so the count below stays at 1.
    hud->ForceLvlUpClick();
    EXPECT_EQ(level->level, 3);
    RunSeconds(0.2);
    EXPECT_EQ(SoundsStarted("levelUp"), 1);
}

TEST_F(UIManagerTest, WalletTextsShowOnTheFirstFrameAndFollowTheWallet) {
    // Set directly, before the HUD's first frame, so the texts must pick up values that were
    // already there.
    wallet->currentGold = IdleNumber(1500, 0);
    wallet->currentGem = IdleNumber(25, 0);
    engine->Step(kFrame);
    EXPECT_EQ(hud->globalGold->text, "1.5K");
    EXPECT_EQ(hud->globalGem->text, "25");
    wallet->AddGem(IdleNumber(5, 0));
    // No frame runs after the gems are added, so the text has to change within AddGem itself.
    EXPECT_EQ(hud->globalGem->text, "30");
}

TEST_F(UIManagerTest, RewardGoldCountsUpAndEndsOnTheWalletText) {
    // From this frame on the gold text follows the wallet, which the next steps rely on.
    engine->Step(kFrame);
    IdleNumber before = wallet->currentGold;
    wallet->AddGold(IdleNumber(100, 3));
    // Adding the gold has already written the final text. It is kept here because the count-up
    // replaces it for a while.
    const std::string final = hud->globalGold->text;
    hud->CountGoldUp(before, wallet->currentGold);
    // Somewhere inside the count, so the text is neither the old amount nor the new one. After
    // 0.65 seconds in all it must match the wallet again.
    RunSeconds(0.25);
    EXPECT_NE(hud->globalGold->text, final);
    EXPECT_NE(hud->globalGold->text, before.ToString());
    RunSeconds(0.4);
    EXPECT_EQ(hud->globalGold->text, final);
}

TEST_F(UIManagerTest, DeveloperGrantsTenMillionOrTenBillion) {
    hud->AddMoney(true);
    EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), 1e7);
    hud->AddMoney(false);
    // The second grant is added to the first, which gives 10,010,000,000 in all.
    EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), 1e7 + 1e10);
}

TEST_F(UIManagerTest, NavigationButtonTogglesTheBar) {
    Navigation& bar = GameObject::Create("Navigation").AddComponent<Navigation>();
    hud->onClickNavigation();
    EXPECT_TRUE(bar.isDisplay);
    hud->onClickNavigation();
    EXPECT_FALSE(bar.isDisplay);
}

TEST_F(UIManagerTest, MissingPopupsAndAWheelTextToggle) {
    // The fixture sets up none of these popups, so the three calls must return without touching
    // one.
    hud->EnableWelComeBack(100);    // no popup: nothing happens
    hud->EnableNewLocationNotice(20);
    hud->ShowNotice("nothing to show it");
    // The text is hidden through its alpha, so its object and the countdown written to it are left
    // alone.
    hud->ToogleHideShowLuckyWheelCoolDown(false);
    EXPECT_EQ(hud->luckyWheelTimerTxt->color.a, 0.0f);
    hud->ToogleHideShowLuckyWheelCoolDown(true);
    EXPECT_EQ(hud->luckyWheelTimerTxt->color.a, 1.0f);
}

TEST_F(UIManagerTest, SecondHudRemovesItselfAndLeavesTheStoredTimersAlone) {
    hud->UpdateTimer();
    hud->OnClickX2Price(1);
    GameObject& other = GameObject::Create("OtherHud");
    other.AddComponent<UIManager>();
    // The second HUD needs a frame to take its component off. Its object stays, which lets the
    // test ask it for the component.
    engine->Step(kFrame);
    EXPECT_EQ(UIManager::Instance, hud);
    EXPECT_EQ(other.GetComponent<UIManager>(), nullptr);
    hud->SaveTimer();
    // The first HUD still owns the timers: one minute less the frame that ran, and not the empty
    // timers of the second.
    EXPECT_NEAR(engine::Preferences::GetFloat("KEY_MONEY_BOOST_TIMER"), 60, 1);
}

}  // namespace
}  // namespace game::test
