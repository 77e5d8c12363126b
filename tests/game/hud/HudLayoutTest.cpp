/*
 * Builds the HUD with the scene's own BuildHudLayout and drives it through simulated taps, so
 * links, popup wiring and what covers what are tested together. Each test calls Build first, which
 * fills the scene references and runs one frame; after that, Tap finds widgets by name and reports
 * whether the tap landed. The wallet and game manager come from HudTestWorld, which makes them
 * before the layout exists.
 */
#include <gtest/gtest.h>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Resources.h"
#include "engine/ui/ScrollRect.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/LuckyWheel.h"
#include "game/hud/WelcomeBack.h"
#include "game/scenes/HudLayout.h"
#include "game/scenes/ParkScene.h"
#include "HudTestWorld.h"

namespace game::test {
namespace {

class HudLayoutTest : public HudTestWorld {
protected:
    // The base constructor has already opened the engine, so systems can be added here. The screen
    // is reset through a static call because its settings do not belong to this engine.
    HudLayoutTest() {
        engine::Screen::ResetToDefaults();
        engine->AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
        events = &engine->AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
    }
    // Runs before the base destructor shuts the engine down, so the resources are cleared while
    // the engine still exists.
    ~HudLayoutTest() override { engine::Resources::Clear(); }

    // Stores the manager in the base's hud field, which stays null until then. The returned
    // reference points into the fixture's scene, so it holds for the whole test.
    HudRefs& Build() {
        BuildHudLayout(scene);
        hud = scene.hud.uiManager;
        engine->Step(kFrame);
        return scene.hud;
    }
    // The result is taken before the frame is stepped: it says whether the tap reached the named
    // widget, not what the click then did.
    bool Tap(const std::string& name) {
        const bool hit = events->Tap(name);
        engine->Step(kFrame);
        return hit;
    }

    ParkSceneRefs scene;
    engine::EventSystem* events = nullptr;
};

TEST_F(HudLayoutTest, LinksTheHudItsPopupsAndTheGameManager) {
    const HudRefs& refs = Build();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(UIManager::Instance, hud);
    EXPECT_EQ(gameManager->uiManager, hud);
    EXPECT_EQ(hud->welcomeBackPanel, refs.welcomeBack);
    EXPECT_EQ(hud->inAppPuschasePopup, refs.shop);
    EXPECT_EQ(hud->noticeHelper, refs.noticeHelper);
    // The widgets have different types, and a braced list needs a single one, hence the casts to
    // void*.
    for (auto* widget : {static_cast<void*>(hud->globalGold), static_cast<void*>(hud->globalGem),
                         static_cast<void*>(hud->moneyBoostTimerTxt), static_cast<void*>(hud->speedBoostTimerTxt),
                         static_cast<void*>(hud->luckyWheelTimerTxt), static_cast<void*>(hud->luckyWheelNoticeIcon),
                         static_cast<void*>(hud->x2MoneyAdsBtn), static_cast<void*>(hud->lvlTxt),
                         static_cast<void*>(hud->lvlSlider), static_cast<void*>(hud->lvlUp)})
        EXPECT_NE(widget, nullptr);
    EXPECT_EQ(hud->moneyBoostPanel()->gameObject().name, "MoneyBoostPanel");
    EXPECT_EQ(hud->speedBoostPanel()->gameObject().name, "SpeedBoostPanel");

    ASSERT_EQ(hud->AreaUIGroupList.size(), 4u);
    // Only the first zone starts with its buttons showing. The notice dot has to be child 0 of the
    // decor button, and starts hidden.
    for (std::size_t i = 0; i < 4; ++i) {
        const UIManager::AreaUIGroup& group = hud->AreaUIGroupList[i];
        EXPECT_EQ(group.name, kHudZoneNames[i]);
        EXPECT_EQ(group.buttonGroup->activeSelf(), i == 0);
        EXPECT_EQ(group.decalButton->child(0)->name, "NoticeDot");
        EXPECT_FALSE(group.decalButton->child(0)->activeSelf());
    }
    EXPECT_FALSE(refs.welcomeBackPopup->activeSelf());
    EXPECT_FALSE(refs.luckyWheelPopup->activeSelf());
    EXPECT_FALSE(refs.shopPopup->activeSelf());
    EXPECT_FALSE(refs.devPanel->activeSelf());
    EXPECT_EQ(refs.idleMoneyReward->pathList.size(), 5u);
}

TEST_F(HudLayoutTest, BoostColumnStartsAtItsTablePositions) {
    Build();
    // Refreshed with no boost running, the column must keep the same coordinates that MakeHud
    // gives its hand-built widgets, so tests on either HUD start alike.
    hud->UpdateTimer();
    EXPECT_EQ(hud->x2MoneyAdsButtonRect()->anchoredPosition(), glm::vec2(175, -400));
    EXPECT_EQ(hud->moneyBoostPanel()->anchoredPosition(), glm::vec2(-110, -500));
    EXPECT_EQ(hud->speedBoostPanel()->anchoredPosition(), glm::vec2(-110, -590));
    EXPECT_TRUE(Tap("X2MoneyAdsButton"));  // not covered by anything
}

TEST_F(HudLayoutTest, ButtonsOpenAndCloseThePopups) {
    const HudRefs& refs = Build();
    EXPECT_TRUE(Tap("LuckyWheelButton"));
    EXPECT_TRUE(refs.luckyWheelPopup->activeSelf());
    // 60 degrees an item means six equal slices in a full turn.
    EXPECT_EQ(refs.luckyWheel->anglePerItem, 60);
    EXPECT_FALSE(Tap("ShopButton"));  // the open popup covers the HUD
    EXPECT_TRUE(Tap("LuckyWheelCloseButton"));
    EXPECT_FALSE(refs.luckyWheelPopup->activeSelf());

    EXPECT_TRUE(Tap("ShopButton"));
    EXPECT_TRUE(refs.shopPopup->activeSelf());
    EXPECT_TRUE(Tap("ShopCloseButton"));
    EXPECT_FALSE(refs.shopPopup->activeSelf());
}

TEST_F(HudLayoutTest, WelcomeBackClaimThroughTheScreen) {
    const HudRefs& refs = Build();
    // The wallet starts empty in a fresh folder, so the claim must bring it to exactly 2500, the
    // amount shown as 2.5K.
    hud->EnableWelComeBack(2500);
    engine->Step(kFrame);
    EXPECT_TRUE(refs.welcomeBackPopup->activeSelf());
    EXPECT_EQ(refs.welcomeBack->moneyContent->text, "2.5K");
    EXPECT_TRUE(Tap("WelcomeBackClaimButton"));
    EXPECT_DOUBLE_EQ(wallet->currentGold.getValue(), 2500);
    EXPECT_FALSE(refs.welcomeBackPopup->activeSelf());
}

TEST_F(HudLayoutTest, ShopIsPreparedAtGameStartWithEveryCategory) {
    const HudRefs& refs = Build();
    // The shop popup is still closed here, so its list has to be filled by the start of the game
    // and not by opening it.
    gameManager->StartGame();
    ASSERT_EQ(refs.shop->iapList.size(), 4u);
    EXPECT_EQ(refs.shop->iapList[1].type, CategoryType::Ruby);
    EXPECT_EQ(refs.shop->iapList[1].itemList.size(), 6u);
    EXPECT_EQ(refs.shop->iapList[1].itemList[0].priceDisplay->text, "25.000d");
    EXPECT_EQ(refs.shop->iapList[2].itemList[1].valueDisplay->text, "15 Minutes");

    // Pays for the purchase below: 60 gems less a price of 20 leaves the 40 checked at the end.
    wallet->AddGem(IdleNumber(60, 0));
    ASSERT_TRUE(Tap("ShopButton"));
    refs.shop->scroll->SetVerticalNormalizedPosition(0);  // scrolled down to the time warps
    engine->Step(kFrame);
    // Tap goes by widget name, so the name is read from the item's own button.
    const std::string buy = refs.shop->iapList[2].itemList[0].button->gameObject().name;
    EXPECT_TRUE(Tap(buy));
    EXPECT_TRUE(hud->isX2);
    EXPECT_DOUBLE_EQ(wallet->currentGem.getValue(), 40);
}

TEST_F(HudLayoutTest, VisibleWidgetsFitAPhoneScreen) {
    Build();
    hud->UpdateTimer();
    engine->Step(kFrame);
    for (const char* name : {"TopBar", "GoldPanel", "GemPanel", "LevelBadge", "X2MoneyAdsButton", "ShopButton",
                             "LuckyWheelButton", "GateIndicator", "GateDecorButton"}) {
        engine::GameObject* widget = events->FindWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        // The rectangle is in canvas units, on a canvas of 1080 by 1920. The far edges get half a
        // unit for rounding, while the near edges may not go below zero.
        const engine::Rect rect = engine::RectTransform::Of(*widget).GetCanvasRect();
        EXPECT_GE(rect.x, 0) << name;
        EXPECT_GE(rect.y, 0) << name;
        EXPECT_LE(rect.xMax(), 1080.5f) << name;
        EXPECT_LE(rect.y + rect.height, 1920.5f) << name;
    }
}

}  // namespace
}  // namespace game::test
