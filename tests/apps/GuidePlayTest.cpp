#include <string>

#include "ScriptPlayWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/BestValueBadge.h"
#include "game/hud/FirstMinuteGuide.h"
#include "game/hud/UIManager.h"
#include "game/progression/GuideProgress.h"
#include "game/progression/MyButton.h"

namespace sim::test {
namespace {

using game::FirstMinuteGuide;
using game::GuideProgress;
using Step = GuideProgress::Step;

class GuidePlay : public ScriptPlayWorld {
protected:
    static FirstMinuteGuide* Guide() { return engine::SceneManager::FindObjectOfType<FirstMinuteGuide>(); }
    static std::optional<Step> Showing() { return Guide() ? Guide()->Showing() : std::nullopt; }
    bool Playing() {
        return AdvanceUntil([](const ordered_json& s) { return !s["loading"].get<bool>() && s.contains("gate"); }, 30, 0.5);
    }
    // A few frames for the guide to look again.
    void Settle() { Do("advance 0.5"); }
    static std::string TipText() {
        engine::GameObject* tip = Guide() ? Guide()->tip : nullptr;
        return tip && tip->activeInHierarchy() ? Guide()->tipText->text : std::string();
    }
    // Where the hand's fingertip is, as a script's touch (1080 × 1920, y up).
    static glm::vec2 Fingertip() {
        const glm::vec3 at = Guide()->hand->transform().position();
        return {at.x * 1080.0f / static_cast<float>(engine::Screen::width()),
                at.y * 1920.0f / static_cast<float>(engine::Screen::height())};
    }
    void TouchAt(glm::vec2 p) { Do("touch " + std::to_string(p.x) + " " + std::to_string(p.y)); }
    void TouchWidget(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::current();
        engine::GameObject* widget = events->FindWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        const glm::vec2 at = *events->ScreenPointOf(*widget);
        TouchAt({at.x * 1080.0f / static_cast<float>(engine::Screen::width()),
                 at.y * 1920.0f / static_cast<float>(engine::Screen::height())});
    }
    static bool Stored(Step step) { return engine::Preferences::GetInt(GuideProgress::KeyOf(step), 0) == 1; }
    // The tip covers no upgrade button (it takes no tap, but it would hide what the hand shows).
    static void ExpectTipClearOfTheUpgrades() {
        const std::optional<engine::Rect> tip = engine::RectTransform::Of(*Guide()->tip).GetScreenRect();
        ASSERT_TRUE(tip);
        for (game::MyButton* button : engine::SceneManager::FindObjectsOfType<game::MyButton>()) {
            const std::optional<engine::Rect> face = engine::RectTransform::Of(button->gameObject()).GetScreenRect();
            if (!face) continue;
            const bool apart = face->xMin() >= tip->xMax() || tip->xMin() >= face->xMax() || face->yMin() >= tip->yMax() ||
                               tip->yMin() >= face->yMax();
            EXPECT_TRUE(apart) << "the tip covers " << button->gameObject().name;
        }
    }
};

// A new game from its first second to its first closed area: the hand on the upgrade to buy
// first until the first purchase (a tap under the hand buys it), then on BEST once, then one
// tip each for the report, the welcome back and the closed area; a restart after each step shows
// again only what is still to come.
TEST_F(GuidePlay, ANewGameIsWalkedThroughTheGuideOnce) {
    ASSERT_TRUE(Playing());
    Settle();
    // No gold yet: the hand already rests on the cheapest upgrade, which lights up first.
    ASSERT_EQ(Showing(), Step::FirstPurchase);
    engine::GameObject* first = Guide()->HandTarget();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Guide()->hand->activeInHierarchy());
    EXPECT_EQ(TipText(), "Tap an upgrade once it lights up");
    ExpectTipClearOfTheUpgrades();
    const std::string firstName = first->name;
    auto* button = first->GetComponent<game::MyButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->price.has_value());
    // It is the cheapest upgrade a new player can buy on the gate's panel.
    for (game::MyButton* other :
         game::UIManager::Instance->AreaUIGroupList[0].buttonGroup->GetComponentsInChildren<game::MyButton>()) {
        if (other->price && !other->maxed && !other->isUnder && !other->forLater &&
            other->gameObject().activeInHierarchy()) {
            EXPECT_FALSE(*button->price > *other->price) << other->gameObject().name;
        }
    }

    // A restart before the purchase: the hand comes back to the same upgrade.
    Do("restart");
    ASSERT_TRUE(Playing());
    Settle();
    ASSERT_EQ(Showing(), Step::FirstPurchase);
    EXPECT_EQ(Guide()->HandTarget()->name, firstName);
    EXPECT_FALSE(Stored(Step::FirstPurchase));

    // Gold comes in; a touch on the fingertip buys the upgrade under it.
    ASSERT_TRUE(AdvanceUntil([](const ordered_json&) {
        auto* target = Guide()->HandTarget();
        auto* b = target ? target->GetComponent<game::MyButton>() : nullptr;
        return b && b->IsEnable();
    }, 120, 1.0));
    const double goldBefore = State()["gold"].get<double>();
    TouchAt(Fingertip());
    EXPECT_LT(State()["gold"].get<double>(), goldBefore) << "the touch under the hand bought nothing";
    EXPECT_TRUE(Stored(Step::FirstPurchase));

    // Then the hand points at BEST, once.
    Settle();
    ASSERT_EQ(Showing(), Step::BestMark);
    auto* best = engine::SceneManager::FindObjectOfType<game::BestValueBadge>();
    ASSERT_NE(best, nullptr);
    EXPECT_EQ(Guide()->HandTarget(), best->Holder());
    EXPECT_EQ(TipText(), "BEST: the upgrade that pays most");
    ExpectTipClearOfTheUpgrades();
    EXPECT_TRUE(Stored(Step::BestMark));
    Do("restart");
    ASSERT_TRUE(Playing());
    Settle();
    EXPECT_FALSE(Showing().has_value()) << "a restart showed a step again";
    EXPECT_FALSE(Guide()->hand->activeInHierarchy());

    // The report's tip the first time it opens; a touch elsewhere hides it and still reaches its widget.
    TouchWidget("ReportButton");
    Settle();
    ASSERT_EQ(Showing(), Step::Report);
    EXPECT_EQ(TipText(), "The report shows what to buy next");
    TouchWidget("ReportCloseButton");
    Settle();
    EXPECT_FALSE(Showing().has_value());
    EXPECT_FALSE(HasPopup(State(), "ReportPopup")) << "the touch that hid the tip did not close the report";
    Do("restart");
    ASSERT_TRUE(Playing());
    ASSERT_TRUE(Tap("ReportButton"));
    Settle();
    EXPECT_FALSE(Showing().has_value());
    ASSERT_TRUE(Tap("ReportCloseButton"));

    // The welcome back's tip, after time away; not again the next time.
    Do("restart +7200");
    ASSERT_TRUE(AdvanceUntil([](const ordered_json&) { return Showing() == Step::WelcomeBack; }, 30, 0.5));
    EXPECT_EQ(TipText(), "CLAIM x3: a short ad triples it");
    EXPECT_TRUE(Stored(Step::WelcomeBack));
    Do("restart +7200");
    ASSERT_TRUE(Playing());
    for (int i = 0; i < 10; ++i) {
        Settle();
        EXPECT_NE(Showing(), Step::WelcomeBack);
    }

    // A closed area: China's site once the level reaches it.
    for (int guard = 0; guard < 40 && game::UserLevel::Instance->level < 20; ++guard) {
        game::UIManager::Instance->ForceLvlUpClick();
        Do("advance 0.1");
    }
    ASSERT_GE(game::UserLevel::Instance->level, 20);
    game::CameraSystem::Instance->ChangeZone(2);
    ASSERT_TRUE(AdvanceUntil([](const ordered_json&) { return Showing() == Step::ClosedArea; }, 10, 0.5));
    EXPECT_EQ(TipText(), "Open this area to earn more");
    Do("restart");
    ASSERT_TRUE(Playing());
    game::CameraSystem::Instance->ChangeZone(2);
    for (int i = 0; i < 6; ++i) {
        Settle();
        EXPECT_FALSE(Showing().has_value());
    }
    for (int s = 0; s < GuideProgress::kStepCount; ++s) EXPECT_TRUE(Stored(static_cast<Step>(s))) << s;
}

// The hand never takes a tap: at every spot of the hand's pictures the widget hit is the one
// under the guide, and the guide's canvas has no raycast target at all.
TEST_F(GuidePlay, TheHandNeverTakesATap) {
    ASSERT_TRUE(Playing());
    Settle();
    ASSERT_EQ(Showing(), Step::FirstPurchase);
    for (engine::Graphic* graphic : Guide()->gameObject().GetComponentsInChildren<engine::Graphic>(true))
        EXPECT_FALSE(graphic->raycastTarget) << graphic->gameObject().name;
    engine::EventSystem* events = engine::EventSystem::current();
    for (engine::RectTransform* part : Guide()->hand->GetComponentsInChildren<engine::RectTransform>()) {
        const std::optional<glm::vec2> at = events->ScreenPointOf(part->gameObject());
        ASSERT_TRUE(at);
        for (const engine::RaycastResult& hit : events->RaycastAll(*at)) {
            for (const engine::GameObject* o = hit.gameObject.get(); o; o = o->parent())
                EXPECT_NE(o, &Guide()->gameObject()) << part->gameObject().name;
        }
    }
}

// The Settings "Tips" switch turns the guide off, kept across a restart, and on again.
TEST_F(GuidePlay, TheTipsSwitchSkipsTheGuideAndIsKept) {
    ASSERT_TRUE(Playing());
    Settle();
    ASSERT_EQ(Showing(), Step::FirstPurchase);
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("TipsToggle"));
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    Settle();
    EXPECT_FALSE(Showing().has_value());
    EXPECT_FALSE(Guide()->hand->activeInHierarchy());
    EXPECT_FALSE(Guide()->tip->activeInHierarchy());
    Do("restart");
    ASSERT_TRUE(Playing());
    Settle();
    EXPECT_FALSE(Showing().has_value());
    ASSERT_TRUE(Tap("ReportButton"));
    Settle();
    EXPECT_FALSE(Showing().has_value());
    EXPECT_FALSE(Stored(Step::Report)) << "a tip skipped is not a tip shown";
    ASSERT_TRUE(Tap("ReportCloseButton"));
    ASSERT_TRUE(Tap("SettingsButton"));
    ASSERT_TRUE(Tap("TipsToggle"));
    ASSERT_TRUE(Tap("SettingsCloseButton"));
    Settle();
    EXPECT_EQ(Showing(), Step::FirstPurchase);
}

}  // namespace
}  // namespace sim::test
