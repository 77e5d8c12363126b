/*
 * Times one engine step while a finger drags over the park layout, with the number of HUD buttons
 * as the parameter. The scene runs ten frames and the finger goes down before timing starts, so
 * the loop holds only moves. Comparing 0 with 150 buttons shows the HUD's share.
 */
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraSystem.h"
#include "game/scenes/CameraLayout.h"
#include "game/scenes/ParkScene.h"

namespace {

using namespace engine;

// Frames of a one-finger drag across the park under a HUD of `range(0)` buttons: the camera's
// over-UI test, the two drag-plane rays and the zone tracking run every frame.
void BM_CameraDragFrame(benchmark::State& state) {
    Log::SetConsoleEnabled(false);
    Engine engine;
    engine.AddSystem<InputSystem>(InputSystem::kOrder);
    engine.AddSystem<EventSystem>(EventSystem::kOrder);
    Canvas& hud = DefaultControls::CreateCanvas("HUD");
    const int buttons = static_cast<int>(state.range(0));
    for (int i = 0; i < buttons; ++i) {
        auto& button = DefaultControls::CreateButton("Button", &hud.gameObject(), "B", {90, 90});
        // Ten columns, filled row by row downwards: button 0 sits at (-500, 700), button 149 at
        // (400, -700).
        RectTransform::Of(button.gameObject()).SetAnchoredPosition({-500.0f + (i % 10) * 100.0f, 700.0f - (i / 10) * 100.0f});
    }
    game::ParkSceneRefs scene;
    game::BuildCameraLayout(scene);
    engine.RunFrames(10);
    scene.camera.cameraSystem->allowMove = true;
    Input::FeedTouchBegan(1, {540.0f, 400.0f});
    engine.Step(1.0 / 30.0);
    float y = 400.0f;
    for (auto _ : state) {
        // The finger climbs 3 units a frame and jumps back to 400 once past 1400, without ever
        // lifting.
        y = y > 1400.0f ? 400.0f : y + 3.0f;
        Input::FeedTouchMoved(1, {540.0f, y});
        engine.Step(1.0 / 30.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CameraDragFrame)->Arg(0)->Arg(150);

}  // namespace
