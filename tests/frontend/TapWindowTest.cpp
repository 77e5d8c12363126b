#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <optional>
#include <string>

#include "GameWindowTest.h"
#include "engine/ads/AdNetwork.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "game/camera/CameraSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/economy/UserLevel.h"
#include "game/hud/AdsIdleOnScreen.h"
#include "game/hud/LuckyWheel.h"
#include "game/progression/Navigation.h"
#include "game/services/AdsService.h"
#include "engine/ads/RewardedAd.h"

namespace {

class TapWindowTest : public GameWindowTest {
public:
    static bool Shown(const std::string& name) { return engine::EventSystem::current()->FindWidget(name) != nullptr; }
    static bool AdOnScreen() { return engine::AdNetwork::Current()->CurrentPresentation().has_value(); }
    static bool AdReady() {
        game::AdsService* ads = game::AdsService::instance;
        return ads && ads->rewardedAd && ads->rewardedAd->CanShowAd();
    }
    bool FramesUntil(bool (*done)(), int most) {
        for (int i = 0; i < most && !done(); ++i) PumpAndStep();
        return done();
    }
};

// The wheel's close button sits over the SHOP button: after the wheel stops it waits for that
// button, and a click on it closes the wheel and never opens the Shop, whenever it lands.
TEST_F(TapWindowTest, TheWheelsCloseButtonClosesTheWheelAndNeverOpensTheShop) {
    const double waits[] = {1.0, 1.3, 5.0};  // s after the wheel stops (the prize shows for 1.2 s)
    engine::AdsConfig quick;
    quick.loadSeconds = 0.2;
    quick.rewardedSeconds = 1.0;
    for (double wait : waits) {
        SCOPED_TRACE(testing::Message() << wait << " s after the stop");
        NewFolder();  // the wheel is free again
        StartRun(quick);
        if (IsSkipped()) return;
        ASSERT_TRUE(FramesUntil(AdReady, 30 * 10));
        Click("LuckyWheelButton");
        ASSERT_TRUE(Shown("LuckyWheelWindow"));
        Click("SpinButton");
        ASSERT_TRUE(FramesUntil(AdOnScreen, 30 * 3));
        Skip(1.5);  // the ad plays to its end
        CloseAd();
        ASSERT_FALSE(AdOnScreen());
        auto* wheel = engine::SceneManager::FindObjectOfType<game::LuckyWheel>(true);
        ASSERT_NE(wheel, nullptr);
        for (int i = 0; i < 30 * 20 && !(wheel->isSpinning); ++i) PumpAndStep();
        for (int i = 0; i < 30 * 20 && wheel->isSpinning; ++i) Skip(1.0 / 30.0);
        ASSERT_FALSE(wheel->isSpinning);
        Skip(wait);
        ASSERT_TRUE(Shown("LuckyWheelWindow")) << "the wheel waits for its close button";
        const std::optional<glm::vec2> close = CentreOf("LuckyWheelCloseButton");
        ASSERT_TRUE(close);
        ClickAt(*close);
        Frames(10);
        EXPECT_FALSE(Shown("LuckyWheelWindow"));
        EXPECT_FALSE(Shown("ShopWindow"));
    }
}

// The ground point (y = 0) under a screen point, seen through the park's camera.
std::optional<glm::vec3> GroundUnder(glm::vec2 screen) {
    game::CameraSystem* camera = game::CameraSystem::Instance;
    if (!camera || !camera->UIcam) return std::nullopt;
    const engine::Ray ray = camera->UIcam->ScreenPointToRay(screen, engine::Screen::size());
    if (std::abs(ray.direction.y) < 1e-6f) return std::nullopt;
    const float t = -ray.origin.y / ray.direction.y;
    if (t <= 0) return std::nullopt;
    return ray.origin + ray.direction * t;
}

// A drag on the park moves it with the pointer: the ground point that was under the mouse (or
// the finger) when it went down is under it when it lets go, however the events fall into frames.
TEST_F(TapWindowTest, ADragOnTheParkKeepsTheGroundPointUnderThePointer) {
    struct Case {
        const char* name;
        bool finger;      // a touch screen's finger instead of the mouse
        float pixels;     // upwards on a 960-pixel-tall screen, towards the gate
        int frames;       // frames the movement is spread over
        int movesPerFrame;
        bool liftWithLastMove;  // the release arrives in the frame of the last move
    };
    const Case cases[] = {
        {"slow", false, 300, 10, 1, false},
        {"slow, released with the last move", false, 300, 10, 1, true},
        {"many moves a frame", false, 300, 3, 12, true},
        {"a flick: one move, released at once", false, 300, 1, 1, true},
        {"back towards the areas", false, -120, 6, 2, true},
        {"finger, released with the last move", true, 300, 5, 3, true},
        {"finger flick", true, -150, 1, 1, true},
    };
    StartRun();
    if (IsSkipped()) return;
    game::CameraSystem& camera = *game::CameraSystem::Instance;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From the middle of the reachable stretch, so no limit stops the drag.
        camera.transform().SetPosition({camera.transform().position().x, 0.0f, 8.0f});
        Frames(3);
        const float x = camera.transform().position().x;
        const glm::vec2 from(width * 0.5f, height * 0.55f);
        const glm::vec2 to = from + glm::vec2(0.0f, c.pixels * static_cast<float>(height) / 960.0f);
        ASSERT_TRUE(engine::EventSystem::current()->RaycastAll(from).empty()) << "the drag starts on the park";
        const std::optional<glm::vec3> grabbed = GroundUnder(from);
        ASSERT_TRUE(grabbed);
        const Uint32 down = c.finger ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN;
        const Uint32 move = c.finger ? SDL_FINGERMOTION : SDL_MOUSEMOTION;
        const Uint32 up = c.finger ? SDL_FINGERUP : SDL_MOUSEBUTTONUP;
        if (!c.finger) Push(SDL_MOUSEMOTION, from);
        Push(down, from);
        PumpAndStep();
        const int steps = c.frames * c.movesPerFrame;
        for (int i = 1; i <= steps; ++i) {
            Push(move, from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            if (i % c.movesPerFrame == 0 && !(i == steps && c.liftWithLastMove)) PumpAndStep();
        }
        Push(up, to);
        PumpAndStep();
        Frames(2);
        const std::optional<glm::vec3> under = GroundUnder(to);
        ASSERT_TRUE(under);
        EXPECT_NEAR(under->z, grabbed->z, 0.15f);
        EXPECT_EQ(camera.transform().position().x, x) << "the park slides along its axis only";
    }
}

// The rectangle a widget of a screen canvas covers on the screen.
engine::Rect ScreenRect(engine::GameObject& object) { return engine::RectTransform::Of(object).GetScreenRect().value(); }

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

// The idle-money coin flies over the park, never under a HUD button, and a HUD button drawn
// where it passes still takes its taps; the wheel zooms the park while the pointer is on it.
TEST_F(TapWindowTest, TheAdCoinKeepsClearOfTheHudButtonsAndLetsTheWheelZoom) {
    StartRun();
    if (IsSkipped()) return;
    auto* coin = engine::SceneManager::FindObjectOfType<game::AdsIdleOnScreen>(true);
    ASSERT_NE(coin, nullptr);
    // Every zone tab out, as at level 45.
    game::UserLevel::Instance->level = 45;
    game::Navigation::Instance->Init();
    coin->gameObject().SetActive(true);
    coin->StopAllCoroutines();
    coin->allowRun = true;
    coin->isRunning = false;
    std::vector<engine::Selectable*> hud;
    for (engine::Selectable* s : engine::SceneManager::FindObjectsOfType<engine::Selectable>()) {
        engine::Canvas* canvas = s->gameObject().GetComponentInParent<engine::Canvas>();
        if (&s->gameObject() != &coin->gameObject() && canvas &&
            canvas->rootCanvas()->renderMode != engine::RenderMode::WorldSpace)
            hud.push_back(s);
    }
    ASSERT_GT(hud.size(), 5u);
    bool zoomed = false;
    for (double t = 0; t < coin->duration; t += 0.5) {
        engine->Step(0.5);
        const engine::Rect flying = ScreenRect(coin->gameObject());
        for (engine::Selectable* s : hud) {
            if (!s->isActiveAndEnabled()) continue;
            EXPECT_FALSE(Overlap(flying, ScreenRect(s->gameObject())))
                << "at " << t << " s the coin is over " << s->gameObject().name;
        }
        const glm::vec2 centre = flying.center();
        if (zoomed || centre.x < 0 || centre.x > width || centre.y < 0 || centre.y > height) continue;
        const float before = game::CameraSystem::Instance->targetFieldOfView;
        Push(SDL_MOUSEMOTION, centre);
        PumpAndStep();
        Push(SDL_MOUSEWHEEL, centre);
        Frames(4);
        EXPECT_LT(game::CameraSystem::Instance->targetFieldOfView, before) << "the wheel zooms in over the coin";
        zoomed = true;
    }
    EXPECT_TRUE(zoomed);
}

}  // namespace
