/*
 * Boots the full game with a fresh data folder and a manual clock, steps it until play has
 * started, then sends a leaving and a returning window event through AppLifecycle with an hour of
 * clock time between them. The first event must pause the lifecycle and the second must resume it.
 * One more engine step then has to show the welcome-back panel with money to collect.
 * WelcomeBackOpen dereferences the UI manager and its panel unchecked, so it may be called only
 * once Playing has returned true.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <optional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TemporaryFolder.h"
#include "frontend/AppLifecycle.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"
#include "game/hud/WelcomeBack.h"

namespace {

SDL_Event WindowEvent(Uint8 which) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = which;
    return event;
}

bool Playing() {
    auto* loader = engine::SceneManager::FindObjectOfType<game::SceneLoader>();
    return loader && loader->loadingScreen && !loader->loadingScreen->enabled() && game::UIManager::Instance &&
           game::UIManager::Instance->welcomeBackPanel;
}

bool WelcomeBackOpen() {
    game::WelcomeBack* panel = game::UIManager::Instance->welcomeBackPanel;
    return panel->parent && panel->parent->activeSelf();
}

// The desktop window left for an hour, minimised or in the background behind another window,
// pays the welcome back when the player returns to it, as a restart would.
TEST(WindowReturn, AnHourAwayFromTheWindowPaysTheWelcomeBack) {
    struct Case {
        const char* what;
        Uint8 leave, back;
    };
    const Case cases[] = {
        {"minimised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
        {"unfocused", SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::TemporaryFolder folder;
        engine::ManualClock clock;
        // Held in an optional so that the engine can be destroyed by hand before ShutdownGame
        // runs, while the clock and folder are still alive.
        std::optional<engine::Engine> engine;
        engine.emplace();
        game::BootstrapOptions options;
        options.dataDir = folder.Path();
        options.straightLineWalking = true;
        game::InstallGame(*engine, std::move(options));
        engine::SceneManager::LoadSceneNow("BehaviourTest");
        // At most 900 steps of 1/30 s, so loading gets 30 simulated seconds before the assertion
        // below fails.
        for (int i = 0; i < 30 * 30 && !Playing(); ++i) engine->Step(1.0 / 30.0);
        ASSERT_TRUE(Playing());
        for (int i = 0; i < 30 * 30; ++i) engine->Step(1.0 / 30.0);  // the park earns for a while
        ASSERT_FALSE(WelcomeBackOpen());

        frontend::AppLifecycle lifecycle(*engine);
        lifecycle.Handle(WindowEvent(c.leave));
        ASSERT_TRUE(lifecycle.paused());
        // The engine is not stepped during this hour, so the absence shows only on the clock.
        clock.Advance(3600.0);
        lifecycle.Handle(WindowEvent(c.back));
        ASSERT_FALSE(lifecycle.paused());
        engine->Step(1.0 / 30.0);
        EXPECT_TRUE(WelcomeBackOpen());
        EXPECT_GT(game::UIManager::Instance->welcomeBackPanel->moneyReceive, 0.0);

        engine.reset();
        game::ShutdownGame();
    }
}

}  // namespace
