#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ads/AdNetwork.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/services/StandardSoundBank.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game::test {

// A headless world for the HUD: an engine with stored preferences in a fresh folder, the
// wallet, the player level and the game manager, and on demand a HUD with its widgets, a
// simulated ad network behind the game's ads service, and the audio with a recording ear.
class HudTestWorld : public ::testing::Test {
protected:
    using GameObject = engine::GameObject;
    static constexpr double kFrame = 1.0 / 30.0;

    HudTestWorld() { Open(); }
    ~HudTestWorld() override { Shut(); }

    // Quits the game (every component is destroyed, the preferences are made durable and closed)
    // and starts it again on the same data folder, as a player closing and reopening the app.
    void Restart() {
        Shut();
        Open();
    }

    // The HUD's boost column, level bar and lucky-wheel widgets on a canvas, placed as the
    // scene places them before any countdown: panels hidden, the x2 button shown.
    UIManager& MakeHud() {
        engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("HudCanvas");
        GameObject& root = engine::DefaultControls::CreateUiObject("Hud", &canvas.gameObject());
        root.SetActive(false);
        UIManager& ui = root.AddComponent<UIManager>();
        auto topLeft = [](GameObject& object, glm::vec2 at) {
            engine::RectTransform& rect = engine::RectTransform::Of(object);
            rect.SetAnchors({0, 1}, {0, 1});
            rect.SetAnchoredPosition(at);
        };
        engine::Button& ads = engine::DefaultControls::CreateButton("X2MoneyAdsButton", &canvas.gameObject(), "x2");
        topLeft(ads.gameObject(), {175, -400});
        ui.x2MoneyAdsBtn = &ads;
        GameObject& money = engine::DefaultControls::CreateUiObject("MoneyBoostPanel", &canvas.gameObject(), {220, 80});
        topLeft(money, {-110, -500});
        ui.moneyBoostTimerTxt = &engine::DefaultControls::CreateText("MoneyBoostTimer", &money, "");
        GameObject& speed = engine::DefaultControls::CreateUiObject("SpeedBoostPanel", &canvas.gameObject(), {220, 80});
        topLeft(speed, {-110, -590});
        ui.speedBoostTimerTxt = &engine::DefaultControls::CreateText("SpeedBoostTimer", &speed, "");
        ui.luckyWheelTimerTxt = &engine::DefaultControls::CreateText("LuckyWheelTimer", &canvas.gameObject(), "");
        ui.luckyWheelTimerTxt->gameObject().SetActive(false);
        ui.luckyWheelNoticeIcon = &engine::DefaultControls::CreateImage("LuckyWheelNotice", &canvas.gameObject(), {40, 40});
        ui.globalGold = &engine::DefaultControls::CreateText("Gold", &canvas.gameObject(), "");
        ui.globalGem = &engine::DefaultControls::CreateText("Gem", &canvas.gameObject(), "");
        ui.lvlTxt = &engine::DefaultControls::CreateText("Level", &canvas.gameObject(), "");
        GameObject& bar = engine::DefaultControls::CreateUiObject("LevelBar", &canvas.gameObject());
        ui.lvlSlider = &engine::DefaultControls::CreateSlider("LevelSlider", &bar);
        ui.lvlUp = &engine::DefaultControls::CreateButton("LevelUp", &canvas.gameObject(), "LEVEL UP");
        ui.lvlUp->gameObject().SetActive(false);
        root.SetActive(true);
        hud = &ui;
        return ui;
    }

    // The welcome-back popup as the scene builds it (root, window with the component, the coin
    // burst outside), closed, on the HUD of MakeHud.
    WelcomeBack& MakeWelcomeBack(float autoOffAfter = 5) {
        GameObject& root = GameObject::Create("WelcomeBackPopup");
        GameObject& window = GameObject::Create("Window", &root);
        window.SetActive(false);
        welcome = &window.AddComponent<WelcomeBack>();
        welcome->parent = &root;
        welcome->autoOffAfter = autoOffAfter;
        welcome->closeBtn = &engine::DefaultControls::CreateButton("Close", &window, "X");
        kept.push_back(welcome->closeBtn->onClick.Subscribe([&root] { root.SetActive(false); }));
        welcome->claimBtn = &engine::DefaultControls::CreateButton("Claim", &window, "CLAIM");
        kept.push_back(welcome->claimBtn->onClick.Subscribe([this] { welcome->OnClickClaimBtn(); }));
        welcome->adsBtn = &engine::DefaultControls::CreateButton("Ads", &window, "x3");
        kept.push_back(welcome->adsBtn->onClick.Subscribe([this] { welcome->OnClickAds(); }));
        welcome->moneyContent = &engine::DefaultControls::CreateText("Money", &window, "");
        welcome->adsMoneyContent = &engine::DefaultControls::CreateText("AdsMoney", &window, "");
        welcome->autoOffDisplay = &engine::DefaultControls::CreateText("AutoOff", &window, "");
        GameObject& burst = GameObject::Create("CoinBurst");
        welcomeCoins = &burst.AddComponent<engine::SkeletonGraphic>(
            std::vector<engine::SkeletonAnimation>{{WelcomeBack::kCoinAnimation, 1.0f}});
        welcomeCoins->SetEnabled(false);
        welcome->skgp = welcomeCoins;
        window.SetActive(true);
        hud->welcomeBackPanel = welcome;
        root.SetActive(false);
        return *welcome;
    }

    // The game's ads service on a simulated network whose headless player watches every ad to
    // the end. `fill` false: no ad is ever filled, so every request fails at once.
    void MakeAds(bool fill = true) {
        engine::AdsConfig config;
        config.initializeSeconds = 0.1;
        config.loadSeconds = 0.1;
        config.rewardedSeconds = 0.5;
        config.autoWatch = true;
        config.fillRate = fill ? 1.0 : 0.0;
        engine->AddSystem<engine::AdNetwork>(engine::AdNetwork::kOrder, config);
        ads = &GameObject::Create("Ads").AddComponent<AdsService>();
        if (fill) RunUntil([&] { return ads->rewardedAd != nullptr; });
    }

    // Audio on a recording backend, with the game's sound events named.
    void MakeAudio() {
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        ear = backend.get();
        engine::AudioSystem& system = engine->AddSystem<engine::AudioSystem>(900, std::move(backend));
        game::StandardSoundBank::Load(system);
        SoundEvents& sounds = GameObject::Create("Sounds").AddComponent<SoundEvents>();
        for (const SoundEvents::Property& property : SoundEvents::kProperties)
            sounds.*property.field = system.FindEvent(property.name);
        GameObject::Create("Audio").AddComponent<AudioManager>();
    }

    int SoundsStarted(const std::string& name) const {
        return ear ? ear->Count(engine::RecordedAudioEvent::Kind::Started, name) : 0;
    }

    void Open() {
        engine::Preferences::Open(folder.Path());
        engine.emplace();
        wallet = &GameObject::Create("Wallet").AddComponent<GoldManager>();
        level = &GameObject::Create("Level").AddComponent<UserLevel>();
        level->Init(1, 0.0f);  // as a loaded save does before the first frame
        gameManager = &GameObject::Create("GameManager").AddComponent<GameManager>();
        hud = nullptr;
        ads = nullptr;
        ear = nullptr;
    }
    void Shut() {
        kept.clear();  // the buttons' connections go before the engine that holds the buttons
        engine.reset();
        engine::Preferences::Close();
    }

    template <class Condition>
    bool RunUntil(Condition done, double maxSeconds = 30) {
        for (double t = 0; t < maxSeconds; t += kFrame) {
            if (done()) return true;
            engine->Step(kFrame);
        }
        return done();
    }

    void RunSeconds(double seconds) { engine->RunSeconds(seconds); }

    engine::TemporaryFolder folder;
    std::optional<engine::Engine> engine;
    GoldManager* wallet = nullptr;
    UserLevel* level = nullptr;
    GameManager* gameManager = nullptr;
    UIManager* hud = nullptr;
    AdsService* ads = nullptr;
    engine::RecordingAudioBackend* ear = nullptr;
    std::vector<engine::ScopedConnection> kept;  // the test's own wiring of buttons
    WelcomeBack* welcome = nullptr;
    engine::SkeletonGraphic* welcomeCoins = nullptr;
};

}  // namespace game::test
