#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "FrontendTestWindow.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "frontend/SdlInput.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"
#include "game/persistence/FileDataHandler.h"
#include "game/scenes/CoreLayout.h"
#include "game/services/AudioManager.h"
#include "game/services/SettingMenu.h"

namespace {

// The whole game in the hidden window, pressed with the mouse through SDL as a player would.
class SettingsWindowTest : public FrontendTestWindow {
public:
    void SetUp() override {
        FrontendTestWindow::SetUp();
        if (IsSkipped()) return;
        input = std::make_unique<frontend::SdlInput>(window->sdl());
        input->SetOverlay(&renderer->overlays());
    }
    void TearDown() override {
        input.reset();
        game::ShutdownGame();
        FrontendTestWindow::TearDown();
    }

    // Starts a run from the files in the folder on a fresh engine, the window's input systems
    // added after the game's as the window's run does, and plays until the park is up.
    void StartRun() {
        engine.reset();
        engine.emplace();
        game::BootstrapOptions options;
        options.dataDir = folder.Path();
        options.straightLineWalking = true;
        game::InstallGame(*engine, std::move(options));
        frontend::InstallInputSystems(*engine);
        engine::SceneManager::LoadSceneNow("BehaviourTest");
        for (int i = 0; i < 30 * 30 && !Playing(); ++i) engine->Step(1.0 / 30.0);
        ASSERT_TRUE(Playing());
        for (int i = 0; i < 3 * 30; ++i) engine->Step(1.0 / 30.0);  // the opening transition
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void Restart() {
        game::ShutdownGame();
        StartRun();
    }
    // The loading screen is gone (the opening transition is left to play out by the caller).
    static bool Playing() {
        auto* loader = engine::SceneManager::FindObjectOfType<game::SceneLoader>();
        return loader && loader->loadingScreen && !loader->loadingScreen->enabled() && game::UIManager::Instance &&
               game::AudioManager::instance;
    }

    // A left click at the centre of the named widget, in window pixels, through SDL's events.
    void Click(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::current();
        engine::GameObject* widget = events->FindWidget(name);
        ASSERT_NE(widget, nullptr) << name;
        const std::optional<glm::vec2> at = events->ScreenPointOf(*widget);
        ASSERT_TRUE(at) << name;
        const int x = static_cast<int>(at->x), y = static_cast<int>(static_cast<float>(height) - at->y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.common.timestamp = SDL_GetTicks();
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            SDL_Event got;
            while (SDL_PollEvent(&got)) input->Handle(got);
            input->EndOfEvents();
            Frame();
        }
        for (int i = 0; i < 10; ++i) Frame();  // the board scales in
    }

    static engine::GameObject* Panel() {
        return game::AudioManager::instance ? engine::EventSystem::current()->FindWidget("SettingPanel") : nullptr;
    }
    static engine::Toggle* MusicToggle() {
        engine::GameObject* toggle = engine::EventSystem::current()->FindWidget("MusicToggle");
        return toggle ? toggle->GetComponent<engine::Toggle>() : nullptr;
    }

    engine::TemporaryFolder folder;
    std::unique_ptr<frontend::SdlInput> input;
};

TEST_F(SettingsWindowTest, TheGearOpensTheSettingsAndMusicOffLastsIntoTheNextRun) {
    StartRun();
    if (IsSkipped()) return;
    EXPECT_EQ(Panel(), nullptr);
    // The gear is a finger's size: 48 dp of a phone about 392 dp wide is 132 reference pixels.
    engine::GameObject* gear = engine::EventSystem::current()->FindWidget("SettingsButton");
    ASSERT_NE(gear, nullptr);
    const glm::vec2 size = engine::RectTransform::Of(*gear).rect().size();
    EXPECT_GE(std::min(size.x, size.y), 132.0f);

    Click("SettingsButton");
    ASSERT_NE(Panel(), nullptr);
    ASSERT_NE(MusicToggle(), nullptr);
    EXPECT_TRUE(MusicToggle()->isOn());
    Screenshot("settings_panel");
    Click("MusicToggle");
    EXPECT_TRUE(game::AudioManager::instance->musicMute);
    Click("SettingsCloseButton");
    EXPECT_EQ(Panel(), nullptr);

    Restart();
    game::AudioManager& audio = *game::AudioManager::instance;
    EXPECT_TRUE(audio.musicMute);
    EXPECT_FALSE(audio.sfxMute);
    bool muted = false;
    audio.musicBus.GetMute(muted);
    EXPECT_TRUE(muted);
    Click("SettingsButton");
    ASSERT_NE(MusicToggle(), nullptr);
    EXPECT_FALSE(MusicToggle()->isOn());
    const engine::Image* picture = MusicToggle()->GetComponent<engine::Image>();
    ASSERT_TRUE(picture && picture->sprite);
    EXPECT_EQ(picture->sprite->path, game::SettingMenu::IMAGE_TOGGLE_OFF_PATH);
}

}  // namespace
