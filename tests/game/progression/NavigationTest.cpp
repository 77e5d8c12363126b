/*
 * Checks the zone bar and the popup that announces a new area. The bar opens zones by player
 * level, slides their icons to fixed positions and moves the camera to the chosen zone. The popup
 * picks its area by level, counts down and closes itself, and its go button hands over to the bar,
 * so both must agree on the zone index. Short runs of time let slides and countdowns finish before
 * positions and texts are compared.
 */
#include "game/progression/Navigation.h"

#include <gtest/gtest.h>

#include <vector>

#include "ProgressionWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/NewLocationNotice.h"

namespace game::test {
namespace {

// The camera is added before any test starts the game, since the bar reads its current zone from
// it and moves it on a switch.
class NavigationTest : public ProgressionWorld {
protected:
    NavigationTest() {
        AddCamera();
        nav = ui.navigation;
    }

    float IconX(int zone) const {
        return engine::RectTransform::Of(*nav->buttonGroupList[zone].NavIconBtn).anchoredPosition().x;
    }
    // The positions are compared exactly, so a test must let the slide finish first; halfway an
    // icon matches none of the three constants.
    std::vector<float> IconXs() const {
        std::vector<float> xs;
        for (int i = 0; i < static_cast<int>(nav->buttonGroupList.size()); ++i) xs.push_back(IconX(i));
        return xs;
    }
    std::vector<bool> Unlocked() const {
        std::vector<bool> flags;
        for (const ButtonGroup& group : nav->buttonGroupList) flags.push_back(group.isUnlocked);
        return flags;
    }
    bool ShowsActiveSprite(int zone) const {
        const ButtonGroup& group = nav->buttonGroupList[zone];
        return group.NavIconBtn->GetComponent<engine::Image>()->sprite == group.activeSprite;
    }

    Navigation* nav = nullptr;
    static constexpr float kOpen = Navigation::kOpenX;
    static constexpr float kCurrent = Navigation::kCurrentX;
    static constexpr float kHidden = Navigation::kHiddenX;
};

// At level 1 two zones are open. The camera's zone gets the current position and the active
// sprite, the other open one the open position, and locked ones stay hidden.
TEST_F(NavigationTest, ShowingTheBarOpensTheZonesReachedAndMarksTheCameraZone) {
    StartUp(std::nullopt, 1);
    EXPECT_FALSE(nav->getIsDisplay());
    nav->Init();
    Run(0.3);
    EXPECT_TRUE(nav->isDisplay);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(IconXs(), (std::vector<float>{kCurrent, kOpen, kHidden, kHidden}));
    EXPECT_TRUE(ShowsActiveSprite(0));
    EXPECT_FALSE(ShowsActiveSprite(1));
}

// Zone 2 opens at level 20. A level-up with the bar hidden changes no flag; showing the bar works
// out the open zones afresh, so nothing is lost.
TEST_F(NavigationTest, ALevelUpWhileTheBarIsHiddenOpensTheZoneOnlyWhenTheBarIsShownAgain) {
    StartUp(std::nullopt, 19);
    nav->Init();
    nav->Hide();
    Run(0.3);
    EXPECT_EQ(IconXs(), (std::vector<float>(4, kHidden)));

    player->LevelUp(true);  // 20: the player level asks the bar to open what it can
    EXPECT_FALSE(nav->buttonGroupList[2].isUnlocked);
    nav->Init();
    Run(0.3);
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(IconX(2), kOpen);
}

// Level 46 is past the last zone's 45 but below the 50 set here for zone 2. The zone after a
// locked one stays locked even when its own level is reached.
TEST_F(NavigationTest, ZonesOpenStrictlyInListOrder) {
    nav->buttonGroupList[2].unlockLvl = 50;  // China now opens after Mexico's level
    StartUp(std::nullopt, 46);
    nav->Init();
    EXPECT_EQ(Unlocked(), (std::vector<bool>{true, true, false, false}));
}

TEST_F(NavigationTest, SwitchingMovesTheCameraAndTheMarkButTheCurrentZoneDoesNothing) {
    StartUp(std::nullopt, 1);
    nav->Init();
    Frames(1);
    const int sounds = Played("switchArea");

    // Zone 0 is where the camera already is, so neither the sound nor a recentering may follow.
    nav->buttonGroupList[0].NavIconBtn->GetComponent<engine::Button>()->Press();
    Frames(1);
    EXPECT_EQ(Played("switchArea"), sounds);
    EXPECT_FALSE(camera->recenter);

    nav->buttonGroupList[1].NavIconBtn->GetComponent<engine::Button>()->Press();
    Run(0.3);
    EXPECT_EQ(Played("switchArea"), sounds + 1);
    EXPECT_EQ(nav->currentIdx, 1);
    EXPECT_EQ(camera->currentCenterIndex, 1);
    EXPECT_EQ(IconXs(), (std::vector<float>{kOpen, kCurrent, kHidden, kHidden}));
    EXPECT_TRUE(ShowsActiveSprite(1));

    // The bar re-reads the camera's zone every time it is shown.
    camera->currentCenterIndex = 0;
    nav->Hide();
    nav->Init();
    EXPECT_EQ(nav->currentIdx, 0);
}

// Works from a hidden bar: it shows the bar, opens the zone whose level equals the player's and
// switches to it. Level 21 has passed zone 2's level without equalling it, so nothing happens.
TEST_F(NavigationTest, ForcingAnUnlockOpensTheZoneOfExactlyThisLevelAndGoesThere) {
    StartUp(std::nullopt, 20);
    nav->ForceUnlock();
    EXPECT_TRUE(nav->isDisplay);
    EXPECT_TRUE(nav->buttonGroupList[2].isUnlocked);
    EXPECT_EQ(nav->currentIdx, 2);
    EXPECT_EQ(camera->currentCenterIndex, 2);

    // At a level no zone opens at, nothing happens.
    player->level = 21;
    nav->Hide();
    nav->ForceUnlock();
    EXPECT_FALSE(nav->isDisplay);
}

// ---- the new-location notice ----

class NewLocationNoticeTest : public ProgressionWorld {
protected:
    // Counts clicks of the close button, which the automatic closing triggers too. The connection
    // is stored in `kept`, because the subscription ends with it; `kept` is declared after
    // `closes` and so is destroyed first.
    NewLocationNoticeTest() {
        notice = ui.newLocationNotice;
        kept.push_back(notice->closeBtn->onClick.Subscribe([this] { ++closes; }));
    }

    // The area is set before the popup becomes active, so it never appears with the title of the
    // previous one.
    void Show(int level) {
        notice->SetupDisplay(level);
        ui.newLocationNoticeRoot->SetActive(true);
    }
    std::string Countdown() const { return notice->autoOffDisplay->text; }

    NewLocationNotice* notice = nullptr;
    int closes = 0;
    std::vector<engine::ScopedConnection> kept;
};

TEST_F(NewLocationNoticeTest, EachNewAreaHasItsTitlePictureAndZone) {
    notice->SetupDisplay(20);
    EXPECT_EQ(notice->areaName->text, "CHINESE CUISINE");
    EXPECT_TRUE(Shown(&notice->areaIcon_China->gameObject()));
    EXPECT_FALSE(Shown(&notice->areaIcon_Mexico->gameObject()));
    EXPECT_EQ(notice->index, 2);

    notice->SetupDisplay(45);
    EXPECT_EQ(notice->areaName->text, "MEXICAN CUISINE");
    EXPECT_FALSE(Shown(&notice->areaIcon_China->gameObject()));
    EXPECT_TRUE(Shown(&notice->areaIcon_Mexico->gameObject()));
    EXPECT_EQ(notice->index, 3);

    // No area opens at level 30; it still gets the Mexican title and zone.
    notice->SetupDisplay(30);
    EXPECT_EQ(notice->areaName->text, "MEXICAN CUISINE");
    EXPECT_EQ(notice->index, 3);
}

TEST_F(NewLocationNoticeTest, ItScalesInCountsDownEverySecondAndClosesItselfAtZero) {
    engine::AdsConfig config;
    AddAds(config);
    Frames(1);
    Show(20);
    EXPECT_FLOAT_EQ(notice->transform().localScale->x, 0.1f);
    EXPECT_EQ(Countdown(), "Auto Off After 5 Seconds");
    EXPECT_NE(ads->bannerView, nullptr);
    // Besides ending the scale-in, these 0.3 s keep the later checks off the full seconds: they
    // fall at 1.3 s, 2.3 s and so on, and the last at 5.3 s, after the popup has closed.
    Run(0.3);
    EXPECT_FLOAT_EQ(notice->transform().localScale->x, 1.0f);
    EXPECT_EQ(Played("newArea"), 1);

    for (const char* text : {"Auto Off After 4 Seconds", "Auto Off After 3 Seconds",
                             "Auto Off After 2 Seconds", "Auto Off After 1 Seconds"}) {
        Run(1.0);
        EXPECT_EQ(Countdown(), text);
        EXPECT_TRUE(Shown(ui.newLocationNoticeRoot));
    }
    Run(1.0);
    EXPECT_EQ(Countdown(), "Auto Off After 0 Seconds");
    EXPECT_FALSE(Shown(ui.newLocationNoticeRoot));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(ads->bannerView, nullptr);
}

// Zero switches the countdown off. The text left over from before must be cleared, and 8 s is well
// past the usual five.
TEST_F(NewLocationNoticeTest, WithoutAnAutoOffTimeTheLineIsEmptyAndThePopupStays) {
    notice->autoOffAfter = 0.0f;
    notice->autoOffDisplay->text = "stale";
    Show(45);
    Run(8.0);
    EXPECT_EQ(Countdown(), "");
    EXPECT_TRUE(Shown(ui.newLocationNoticeRoot));
    EXPECT_EQ(closes, 0);
}

TEST_F(NewLocationNoticeTest, ThePopupClosedByHandIsNotClosedAgainAndAFasterGameShortensTheCountdown) {
    Show(20);
    Run(2.0);
    notice->closeBtn->Press();
    EXPECT_EQ(closes, 1);
    // This runs to 7 s after showing, past the fifth second, when a countdown still alive would
    // have clicked the button again.
    Run(5.0);
    EXPECT_EQ(closes, 1);

    // The countdown uses game time: at double speed 5 s pass in 2.5 real seconds, so the popup is
    // still there after 2.4 s and gone after 2.6 s.
    engine::Time::SetTimeScale(2.0f);
    Show(20);
    Run(2.4);
    EXPECT_TRUE(Shown(ui.newLocationNoticeRoot));
    Run(0.2);
    EXPECT_FALSE(Shown(ui.newLocationNoticeRoot));
    EXPECT_EQ(closes, 2);
}

// Needs a camera and a started game, unlike the other notice tests, because the button switches
// zones through the bar. Level 20 makes zone 2 one that can be opened.
TEST_F(NewLocationNoticeTest, GoTakesTheCameraToTheAnnouncedAreaAndCloses) {
    AddCamera();
    StartUp(std::nullopt, 20);
    Show(20);
    Frames(1);
    notice->goBtn->Press();
    EXPECT_EQ(ui.navigation->currentIdx, 2);
    EXPECT_EQ(camera->currentCenterIndex, 2);
    EXPECT_FALSE(Shown(ui.newLocationNoticeRoot));
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace game::test
