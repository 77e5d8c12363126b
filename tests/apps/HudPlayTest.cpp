#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/camera/CameraSystem.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "game/hud/LuckyWheel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/MyButton.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "game/progression/NewLocationNotice.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/scenes/CoreLayout.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/services/AdsService.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ui/Button.h"

namespace {

using nlohmann::ordered_json;

// The whole game headless, driven through the script commands as a player's fingers would.
class HudPlay : public testing::Test {
protected:
    void Open() {
        sim::SessionOptions options;
        options.dataDir = folder_->Path();
        options.seed = 5;
        options.fast = true;
        session_ = std::make_unique<sim::SimSession>(options);
        runner_ = std::make_unique<sim::ScriptRunner>(*session_);
    }
    // A new game in a fresh folder.
    void NewGame() {
        runner_.reset();
        session_.reset();
        folder_ = std::make_unique<engine::TemporaryFolder>();
        Open();
    }
    ordered_json Run(const std::string& line) {
        bool quit = false;
        return runner_->Execute(line, quit);
    }
    ordered_json Do(const std::string& line) {
        ordered_json answer = Run(line);
        EXPECT_TRUE(answer.value("ok", false)) << line << ": " << answer.dump();
        return answer;
    }
    ordered_json State() { return Do("state")["state"]; }
    bool AdvanceUntil(const std::function<bool()>& done, double limit, double step = 0.5) {
        for (double waited = 0.0; waited <= limit; waited += step) {
            if (done()) return true;
            Do("advance " + std::to_string(step));
        }
        return done();
    }
    bool Playing() {
        const ordered_json s = State();
        return !s["loading"].get<bool>() && s.contains("gate") && game::UIManager::Instance &&
               engine::Time::timeScale() > 0;
    }
    static bool AdReady() {
        game::AdsService* ads = game::AdsService::instance;
        return ads && ads->rewardedAd && ads->rewardedAd->CanShowAd();
    }
    static bool AdOnScreen() { return engine::AdNetwork::Current()->CurrentPresentation().has_value(); }
    // A save file in the data folder as the game would have written it.
    void WriteSave(const game::GameData& data) {
        game::FileDataHandler file(folder_->Path(), std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                                   game::kSaveUseEncryption);
        file.syncToDisk = false;
        file.Save(data);
        ASSERT_TRUE(file.Flush());
    }
    // A finger's press and release at the centre of the widget, through the touch input.
    void Touch(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::current();
        engine::GameObject* widget = events->FindWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        const std::optional<glm::vec2> at = events->ScreenPointOf(*widget);
        ASSERT_TRUE(at);
        Do("touch " + std::to_string(at->x * 1080.0f / static_cast<float>(engine::Screen::width())) + " " +
           std::to_string(at->y * 1920.0f / static_cast<float>(engine::Screen::height())));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) session_->Frame();
    }

    std::unique_ptr<engine::TemporaryFolder> folder_ = std::make_unique<engine::TemporaryFolder>();
    std::unique_ptr<sim::SimSession> session_;
    std::unique_ptr<sim::ScriptRunner> runner_;
};

// A boost won on the wheel is kept, once, however soon the player leaves after the wheel stops.
TEST_F(HudPlay, LeavingDuringThePrizeAnimationKeepsTheBoostOnce) {
    struct Case {
        int segment;
        const char* key;
        int frame;  // of the 1.2 s prize animation (36 frames)
    };
    const Case cases[] = {{1, "KEY_MONEY_BOOST_TIMER", 0},  {1, "KEY_MONEY_BOOST_TIMER", 1},
                          {1, "KEY_MONEY_BOOST_TIMER", 18}, {1, "KEY_MONEY_BOOST_TIMER", 35},
                          {1, "KEY_MONEY_BOOST_TIMER", 36}, {4, "KEY_SPEED_BOOST_TIMER", 0},
                          {4, "KEY_SPEED_BOOST_TIMER", 35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "segment " << c.segment << " frame " << c.frame);
        NewGame();
        ASSERT_TRUE(AdvanceUntil([&] { return Playing(); }, 30));
        auto* wheel = engine::SceneManager::FindObjectOfType<game::LuckyWheel>(true);
        ASSERT_NE(wheel, nullptr);
        wheel->cheatIdx = c.segment;
        ASSERT_TRUE(AdvanceUntil([] { return AdReady(); }, 10));
        ASSERT_TRUE(Do("tap LuckyWheelButton")["tapped"].get<bool>());
        Do("advance 0.5");
        ASSERT_TRUE(Do("tap SpinButton")["tapped"].get<bool>());
        ASSERT_TRUE(AdvanceUntil([&] { return wheel->skgp && wheel->skgp->enabled(); }, 30, 1.0 / 30.0));
        Frames(c.frame);
        Do("restart");
        const float stored = engine::Preferences::GetFloat(c.key);
        EXPECT_GT(stored, 0.0f);
        EXPECT_LE(stored, 60.0f);  // one minute, not two
        EXPECT_GT(engine::Preferences::GetFloat("KEY_LUCKYWHEEL_BOOST_TIMER"), 0.0f);
    }
}

// Every way of pressing "CLAIM x3" ends in one of: three times the amount after a watched ad,
// or the popup still open and usable with nothing paid (no ad to show, or the ad left early).
TEST_F(HudPlay, ClaimThreeTimesEndsPaidOrStillOpen) {
    enum class End { Tripled, OpenUnpaid };
    struct Press {
        double at;  // s of game time after the popup opened
        int taps;   // presses in the same frame
    };
    struct Case {
        const char* name;
        std::vector<Press> presses;
        bool closeEarly;
        End end;
    };
    const Case cases[] = {
        {"at 4.9 s, just before the popup closes itself", {{4.9, 1}}, false, End::Tripled},
        {"twice in one frame", {{2.0, 2}}, false, End::Tripled},
        {"during the open animation, then again", {{0.1, 1}, {0.2, 1}, {2.5, 1}}, false, End::Tripled},
        {"the ad closed before its end", {{2.0, 1}}, true, End::OpenUnpaid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewGame();
        ASSERT_TRUE(AdvanceUntil([&] { return Playing() && State()["gateProfit"].get<double>() > 0; }, 30));
        Do("advance 20");
        Do("restart +3600");
        game::WelcomeBack* welcome = nullptr;
        ASSERT_TRUE(AdvanceUntil(
            [&] {
                welcome = game::UIManager::Instance ? game::UIManager::Instance->welcomeBackPanel : nullptr;
                return welcome && welcome->parent->activeSelf();
            },
            20, 1.0 / 30.0));
        if (c.closeEarly) Do("ads close-early on");
        const double opened = engine::Time::time();
        const double offline = welcome->moneyReceive;
        ASSERT_GT(offline, 0.0);
        const double before = State()["gold"].get<double>();
        for (const Press& press : c.presses) {
            ASSERT_TRUE(AdvanceUntil([&] { return engine::Time::time() - opened >= press.at - 1e-6; }, 10, 1.0 / 30.0));
            for (int t = 0; t < press.taps; ++t) Run("tap WelcomeBackAdsButton");
        }
        // The ad plays and closes (or none was shown).
        ASSERT_TRUE(AdvanceUntil([] { return !AdOnScreen(); }, 10, 1.0 / 30.0));
        Do("advance 0.2");
        const double gained = State()["gold"].get<double>() - before;
        if (c.end == End::Tripled) {
            EXPECT_GE(gained, 3 * offline * 0.999);
            EXPECT_LT(gained, 3.5 * offline);
            EXPECT_FALSE(welcome->parent->activeSelf());
        } else {
            EXPECT_LT(gained, 0.5 * offline);
            EXPECT_TRUE(welcome->parent->activeSelf());
            EXPECT_TRUE(welcome->adsBtn->interactable);
            EXPECT_TRUE(welcome->claimBtn->interactable);
        }
    }
}

// "GO THERE" on the notice of a new area takes the camera there, whenever it is pressed.
TEST_F(HudPlay, GoThereAlwaysTakesTheCameraToTheNewArea) {
    for (const double at : {0.3, 1.0, 2.5, 4.0, 4.9}) {
        SCOPED_TRACE(testing::Message() << "pressed " << at << " s after the notice opened");
        runner_.reset();
        session_.reset();
        folder_ = std::make_unique<engine::TemporaryFolder>();
        game::GameData save;
        save.playerData.level = 19;
        save.playerData.exp = 1900.0f;  // the experience at which level 20 begins
        save.playerData.gold = 1.0e6;
        WriteSave(save);
        Open();
        ASSERT_TRUE(AdvanceUntil([&] { return Playing() && State()["canLevelUp"].get<bool>(); }, 30));
        // The bar can hold a zone as its current one while the camera is elsewhere: a press on
        // China's tab while China is closed (the tab waits off the screen, but the bar does not
        // refuse it) leaves it so, as the camera cannot go there yet.
        engine::EventSystem::current()->Tap("Navigation/China");
        Do("advance 2");
        ASSERT_TRUE(Do("tap LevelUpButton")["tapped"].get<bool>());
        game::NewLocationNotice* notice = game::UIManager::Instance->newLocationNoticePanel;
        ASSERT_NE(notice, nullptr);
        ASSERT_TRUE(AdvanceUntil([&] { return notice->parent->activeSelf(); }, 5, 1.0 / 30.0));
        const double opened = engine::Time::time();
        ASSERT_TRUE(AdvanceUntil([&] { return engine::Time::time() - opened >= at - 1e-6; }, 6, 1.0 / 30.0));
        Touch("NewLocationNotice/Panel/Go");
        EXPECT_FALSE(notice->parent->activeSelf());
        Do("advance 3");  // the camera glides there
        game::CameraSystem* camera = game::CameraSystem::Instance;
        ASSERT_NE(camera, nullptr);
        EXPECT_EQ(camera->currentCenterIndex, 2);
        ASSERT_GT(camera->currentCenterPosList.size(), 2u);
        EXPECT_LT(glm::distance(camera->transform().position(), camera->currentCenterPosList[2]), 0.5f);
    }
}

// The wallet's text over the next frames: a count-up shows as more than one value.
std::vector<std::string> WalletTexts(sim::SimSession& session, int frames) {
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
        session.Frame();
        const std::string now = game::UIManager::Instance->globalGold->text;
        if (seen.empty() || seen.back() != now) seen.push_back(now);
    }
    return seen;
}

game::AreaManager* China() {
    for (game::AreaManager* area : engine::SceneManager::FindObjectsOfType<game::AreaManager>(true))
        if (area->Id == 1) return area;
    return nullptr;
}

// Where a screen widget is drawn (screen canvases: world space is screen pixels).
engine::Rect ScreenRect(engine::GameObject& object) {
    glm::vec3 corners[4];
    engine::RectTransform::Of(object).GetWorldCorners(corners);
    glm::vec2 lo(corners[0]), hi(corners[0]);
    for (const glm::vec3& c : corners) {
        lo = glm::min(lo, glm::vec2(c));
        hi = glm::max(hi, glm::vec2(c));
    }
    return engine::Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The banner says it, clear of every button on the screen (the map button above all).
bool NoticeShows(const std::string& words) {
    engine::GameObject* notice = engine::EventSystem::current()->FindWidget("Notice/NoticeText");
    if (!notice || notice->GetComponent<engine::Text>()->text != words) return false;
    const engine::Rect banner = ScreenRect(*notice->parent());
    for (engine::Selectable* s : engine::SceneManager::FindObjectsOfType<engine::Selectable>()) {
        engine::Canvas* canvas = s->gameObject().GetComponentInParent<engine::Canvas>();
        if (!canvas || canvas->rootCanvas()->renderMode == engine::RenderMode::WorldSpace) continue;
        const engine::Rect b = ScreenRect(s->gameObject());
        const bool overlap = banner.xMin() < b.xMax() && b.xMin() < banner.xMax() && banner.yMin() < b.yMax() &&
                             b.yMin() < banner.yMax();
        EXPECT_FALSE(overlap) << "the banner covers " << s->gameObject().name << " at " << b.xMin() << "," << b.yMin() << " " << b.width << "x" << b.height << "; banner " << banner.xMin() << "," << banner.yMin() << " " << banner.width << "x" << banner.height;
    }
    return true;
}

// A reward earned during an ad is the player's at once, but what shows it plays once the ad
// has closed: the player closing the ad a while after its end still sees every beat.
TEST_F(HudPlay, EveryRewardsBeatPlaysAfterTheAdCloses) {
    struct Case {
        const char* name;
        int level;
        bool away;  // the run starts after an hour away (the welcome back)
        std::function<void()> ask;
        std::function<bool()> granted;
        std::function<bool(sim::SimSession&)> beatShows;  // over the next frames
    };
    auto countsUp = [](sim::SimSession& session) { return WalletTexts(session, 20).size() > 2; };
    double goldBefore = 0;
    auto goldGrew = [&] { return State()["gold"].get<double>() > goldBefore + 1; };
    auto panelOut = [] {
        engine::RectTransform& panel = engine::RectTransform::Of(
            *game::UIManager::Instance->moneyBoostTimerTxt->gameObject().parent());
        return panel.anchoredPosition().x > game::UIManager::kPanelHiddenX + 1;
    };
    const Case cases[] = {
        {"idle-money coin", 3, false,
         [] {
             auto* coin = engine::SceneManager::FindObjectOfType<game::AdsIdleOnScreen>(true);
             coin->gameObject().SetActive(true);
             coin->OnClikAds();
         },
         goldGrew, countsUp},
        {"welcome back x3", 3, true, [&] { Do("tap WelcomeBackAdsButton"); }, goldGrew, countsUp},
        {"x2 income", 3, false, [&] { Do("tap X2MoneyAdsButton"); },
         [] { return game::UIManager::Instance->isX2; },
         [&](sim::SimSession& session) {
             for (int i = 0; i < 15; ++i) session.Frame();
             return panelOut();
         }},
        {"China opening", 20, false, [] { China()->OnClickUnlocked(); },
         [] { return China()->stallLvlData->isUnlocked; },
         [](sim::SimSession& session) {
             session.Frame();
             return NoticeShows("CHINESE CUISINE IS OPEN!");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner_.reset();
        session_.reset();
        folder_ = std::make_unique<engine::TemporaryFolder>();
        game::GameData save;
        save.playerData.level = c.level;
        save.playerData.gold = 5000;
        WriteSave(save);
        Open();
        ASSERT_TRUE(AdvanceUntil([&] { return Playing() && AdReady(); }, 30));
        if (c.away) {
            Do("advance 20");
            Do("restart +3600");
            ASSERT_TRUE(AdvanceUntil(
                [&] {
                    game::WelcomeBack* w = game::UIManager::Instance ? game::UIManager::Instance->welcomeBackPanel : nullptr;
                    return w && w->parent->activeSelf() && AdReady();
                },
                20, 1.0 / 30.0));
        }
        engine::AdNetwork& network = *engine::AdNetwork::Current();
        network.config().autoWatch = false;  // the player waits on the finished ad
        goldBefore = State()["gold"].get<double>();
        c.ask();
        ASSERT_TRUE(AdvanceUntil([] { return AdOnScreen() && engine::AdNetwork::Current()->CurrentPresentation()->finished; },
                                 10, 1.0 / 30.0));
        Frames(60);  // two seconds on the ad's end card
        EXPECT_TRUE(c.granted()) << "granted at the reward";
        EXPECT_FALSE(c.beatShows(*session_)) << "nothing shows behind the ad";
        ASSERT_TRUE(network.ClosePresentation());
        EXPECT_TRUE(c.beatShows(*session_)) << "the beat plays once the ad is gone";
    }
}

// The wheel's prize is granted (and saved) when it is drawn, but the wallet shows it when the
// wheel stops: during the spin the count stays where it was.
TEST_F(HudPlay, TheWheelsPrizeCountsUpInTheWalletWhenTheWheelStops) {
    struct Case {
        int segment;
        bool gems;
    };
    for (const Case c : {Case{0, false}, Case{2, false}, Case{3, true}, Case{5, true}}) {
        SCOPED_TRACE(testing::Message() << "segment " << c.segment);
        NewGame();
        ASSERT_TRUE(AdvanceUntil([&] { return Playing() && AdReady(); }, 30));
        auto* wheel = engine::SceneManager::FindObjectOfType<game::LuckyWheel>(true);
        wheel->cheatIdx = c.segment;
        engine::Text& count = *(c.gems ? game::UIManager::Instance->globalGem : game::UIManager::Instance->globalGold);
        const std::string before = count.text;
        const double goldBefore = State()["gold"].get<double>();
        const double gemsBefore = State()["gem"].get<double>();
        ASSERT_TRUE(Do("tap LuckyWheelButton")["tapped"].get<bool>());
        Do("advance 0.5");
        ASSERT_TRUE(Do("tap SpinButton")["tapped"].get<bool>());
        ASSERT_TRUE(AdvanceUntil([&] { return wheel->isSpinning; }, 30, 1.0 / 30.0));
        EXPECT_GT(c.gems ? State()["gem"].get<double>() : State()["gold"].get<double>(), c.gems ? gemsBefore : goldBefore)
            << "granted at the draw";
        bool steady = true;
        while (wheel->isSpinning) {
            steady = steady && count.text == before;
            Frames(1);
        }
        EXPECT_TRUE(steady) << "the wallet keeps its count while the wheel turns";
        std::vector<std::string> seen;
        for (int i = 0; i < 30; ++i) {
            if (seen.empty() || seen.back() != count.text) seen.push_back(count.text);
            Frames(1);
        }
        EXPECT_GT(seen.size(), 2u) << "it counts up when the wheel stands";
    }
}

}  // namespace

namespace {

// The text of the named widget while it is shown; empty when hidden.
std::string ShownText(const std::string& name) {
    engine::GameObject* widget = engine::EventSystem::current()->FindWidget(name);
    const auto* text = widget ? widget->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : std::string();
}

// A level up is celebrated: a banner names the new level and the level chip swells.
TEST_F(HudPlay, ALevelUpShowsABannerAndPopsTheLevelChip) {
    game::GameData save;
    save.playerData.level = 3;
    save.playerData.exp = game::UserLevel::ExperienceOfLevel(4);
    WriteSave(save);
    Open();
    ASSERT_TRUE(AdvanceUntil([&] { return Playing() && State()["canLevelUp"].get<bool>(); }, 30));
    ASSERT_TRUE(Do("tap LevelUpButton")["tapped"].get<bool>());
    engine::GameObject* chip = engine::EventSystem::current()->FindWidget("LevelBadge");
    ASSERT_NE(chip, nullptr);
    bool banner = false;
    float largest = 0.0f;
    for (int i = 0; i < 15; ++i) {
        banner = banner || NoticeShows("LEVEL 4!");
        largest = std::max(largest, chip->transform().localScale->x);
        Frames(1);
    }
    EXPECT_TRUE(banner);
    EXPECT_GT(largest, 1.1f) << "the chip pops";
}

// A tap on an upgrade the wallet cannot pay shakes it and says what is missing, in the price's
// place, for a moment; then the price is back.
TEST_F(HudPlay, AnUnaffordableUpgradeShakesAndSaysWhatIsMissing) {
    Open();
    ASSERT_TRUE(AdvanceUntil([&] { return Playing(); }, 30));
    const std::string button = "GateButtonGroup/Main1Upgrade";
    engine::GameObject* upgrade = engine::EventSystem::current()->FindWidget(button);
    ASSERT_NE(upgrade, nullptr);
    const auto* offer = upgrade->GetComponent<game::MyButton>();
    ASSERT_TRUE(offer && offer->price);
    const double gold = State()["gold"].get<double>();
    ASSERT_LT(gold, offer->price->getValue()) << "a new game cannot pay it yet";
    const float x = engine::RectTransform::Of(*upgrade).anchoredPosition().x;
    EXPECT_FALSE(Do("tap " + button)["tapped"].get<bool>());
    float moved = 0.0f;
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        moved = std::max(moved, std::abs(engine::RectTransform::Of(*upgrade).anchoredPosition().x - x));
    }
    EXPECT_GT(moved, 3.0f) << "it shakes";
    EXPECT_EQ(ShownText(button + "/Normal/Shortfall"),
              game::MyButton::ShortfallText(*offer->price, game::GoldManager::instance->currentGold));
    EXPECT_EQ(ShownText(button + "/Normal/Shortfall").rfind("need ", 0), 0u);
    EXPECT_TRUE(ShownText(button + "/Normal/Price").empty()) << "in the price's place";
    Do("advance 2");
    EXPECT_TRUE(ShownText(button + "/Normal/Shortfall").empty());
    EXPECT_FALSE(ShownText(button + "/Normal/Price").empty());
    EXPECT_EQ(engine::RectTransform::Of(*upgrade).anchoredPosition().x, x);
    // Paid for, a tap buys and says nothing of what is missing.
    game::GoldManager::instance->AddGold(*offer->price * game::IdleNumber(2, 0));
    Frames(2);
    EXPECT_TRUE(Do("tap " + button)["tapped"].get<bool>());
    Frames(2);
    EXPECT_TRUE(ShownText(button + "/Normal/Shortfall").empty());
}

}  // namespace

namespace {

// The zone tabs are the map: shown from the start on the screen's edge, no map button to find
// them behind; a tap on a tab takes the view there.
TEST_F(HudPlay, TheZoneTabsAreOnTheScreenFromTheStartAndTakeTheViewThere) {
    Open();
    ASSERT_TRUE(AdvanceUntil([&] { return Playing(); }, 30));
    Do("advance 1");
    engine::EventSystem& events = *engine::EventSystem::current();
    EXPECT_EQ(events.FindWidget("NavigationButton"), nullptr);
    for (const char* tab : {"Navigation/Gate", "Navigation/Japan"}) {
        engine::GameObject* shown = events.FindWidget(tab);
        ASSERT_NE(shown, nullptr) << tab;
        const engine::Rect rect = ScreenRect(*shown);
        // A tab hangs over the screen's edge; its face (the left part, a fingertip wide) is on it.
        EXPECT_GE(rect.xMin(), 0.0f) << tab;
        EXPECT_LT(rect.xMin(), static_cast<float>(engine::Screen::width()) - 50.0f) << tab;
    }
    EXPECT_TRUE(Do("tap Navigation/Japan")["tapped"].get<bool>());
    Do("advance 3");
    EXPECT_EQ(game::CameraSystem::Instance->currentCenterIndex, 1);
}

}  // namespace
