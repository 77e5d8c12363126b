#pragma once

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SdlInputWindowTest.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/ui/EventSystem.h"
#include "frontend/PlatformOverlays.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"
#include "game/services/AudioManager.h"

// The whole game in the hidden window, pressed with the mouse through SDL's event queue as a
// player would: every press and release goes through the window's input and the event system.
class GameWindowTest : public SdlInputWindowTest {
public:
    void TearDown() override {
        input.reset();
        game::ShutdownGame();
        SdlInputWindowTest::TearDown();
    }

    // Starts a run from the files in the folder on a fresh engine, the window's input systems
    // added after the game's as the window's run does, and plays until the park is up.
    void StartRun(engine::AdsConfig ads = {}) {
        engine.reset();
        engine.emplace();
        game::BootstrapOptions options;
        options.dataDir = folder->Path();
        options.straightLineWalking = true;
        options.ads = ads;
        options.followDeviceLanguage = followDeviceLanguage;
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

    // Engine pixels (origin bottom-left) to window pixels (the test window has no high-DPI scaling).
    glm::ivec2 WindowPoint(glm::vec2 at) const {
        return {static_cast<int>(at.x), static_cast<int>(static_cast<float>(height) - at.y)};
    }
    void Push(Uint32 type, glm::vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
        const glm::ivec2 p = WindowPoint(at);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else if (type == SDL_MOUSEWHEEL) {
            e.wheel.y = 1;
        } else if (type == SDL_FINGERDOWN || type == SDL_FINGERMOTION || type == SDL_FINGERUP) {
            e.tfinger.touchId = 1;
            e.tfinger.fingerId = 1;
            e.tfinger.x = at.x / static_cast<float>(width);
            e.tfinger.y = 1.0f - at.y / static_cast<float>(height);
        } else {
            e.button.button = button;
            e.button.x = p.x;
            e.button.y = p.y;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        }
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) PumpAndStep();
    }
    // Game time passing with nothing to look at: the events are read, no frame is drawn.
    void Skip(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 30.0) {
            Pump();
            engine->Step(1.0 / 30.0);
        }
    }

    // Where the named widget's centre is on the screen (engine pixels).
    static std::optional<glm::vec2> CentreOf(const std::string& name) {
        engine::EventSystem* events = engine::EventSystem::current();
        engine::GameObject* widget = events ? events->FindWidget(name) : nullptr;
        return widget ? events->ScreenPointOf(*widget) : std::nullopt;
    }
    // A left press and release at a screen point, one frame each.
    void ClickAt(glm::vec2 at) {
        Push(SDL_MOUSEMOTION, at);
        Push(SDL_MOUSEBUTTONDOWN, at);
        PumpAndStep();
        Push(SDL_MOUSEBUTTONUP, at);
        PumpAndStep();
    }
    // A left click at the centre of the named widget, then time for what it opens to scale in.
    void Click(const std::string& name) {
        const std::optional<glm::vec2> at = CentreOf(name);
        ASSERT_TRUE(at) << name;
        ClickAt(*at);
        Frames(10);
    }
    // Closes the full-screen ad that shows with its close button.
    void CloseAd() {
        const std::vector<frontend::PlatformOverlays::Target> targets = renderer->overlays().Targets(engine::Screen::size());
        const auto close = std::find_if(targets.begin(), targets.end(), [](const auto& t) {
            return t.part == frontend::PlatformOverlays::Part::Close;
        });
        ASSERT_NE(close, targets.end());
        ClickAt(close->rect.center());
    }

    // A new player: the next run starts from an empty data folder.
    void NewFolder() {
        game::ShutdownGame();
        folder = std::make_unique<engine::TemporaryFolder>();
    }

    std::unique_ptr<engine::TemporaryFolder> folder = std::make_unique<engine::TemporaryFolder>();
    bool followDeviceLanguage = false;  // as the window's own run: the device's locale until Settings say
};
