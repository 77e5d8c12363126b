#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace {

using namespace engine;

// A HUD-like screen: 500 widgets on a 20 x 25 grid of 54 x 76 cells, in 50 panels of ten, the
// last panel's widgets under the probe point.
struct Hud {
    Engine engine;
    EventSystem* events = nullptr;
    Hud() {
        Log::SetConsoleEnabled(false);
        Screen::ResetToDefaults();
        engine.AddSystem<InputSystem>(InputSystem::kOrder);
        events = &engine.AddSystem<EventSystem>(EventSystem::kOrder);
        Canvas& canvas = DefaultControls::CreateCanvas("Canvas");
        for (int panel = 0; panel < 50; ++panel) {
            std::string panelName = "Panel";  // appended, not "+"-ed: g++ 12 warns wrongly on the latter at -O3
            panelName += std::to_string(panel);
            GameObject& group = DefaultControls::CreateUiObject(panelName, &canvas.gameObject());
            DefaultControls::Stretch(RectTransform::Of(group));
            for (int i = 0; i < 10; ++i) {
                const int cell = panel * 10 + i;
                std::string name = "W";
                name += std::to_string(cell);
                Image& image = DefaultControls::CreateImage(name, &group, {50, 70});
                RectTransform& r = image.rectTransform();
                r.SetAnchors({0, 0}, {0, 0});
                r.SetAnchoredPosition({27.0f + 54.0f * static_cast<float>(cell % 20), 38.0f + 76.0f * static_cast<float>(cell / 20)});
            }
        }
        engine.Step(1.0 / 30.0);
    }
};

// Every widget under one point, top-most first (the press of a finger).
void BM_RaycastAgainst500Widgets(benchmark::State& state) {
    Hud hud;
    PointerEventData data;
    data.position = {27.0f + 54.0f * 19, 38.0f + 76.0f * 24};  // the last widget drawn
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        hud.events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RaycastAgainst500Widgets);

// A miss: the point lies between the cells, so every widget is tested and none is hit.
void BM_RaycastMissAgainst500Widgets(benchmark::State& state) {
    Hud hud;
    PointerEventData data;
    data.position = {53.5f, 75.5f};
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        hud.events->RaycastAll(data, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_RaycastMissAgainst500Widgets);

// The list the frontend draws each frame.
void BM_DrawListOf500Widgets(benchmark::State& state) {
    Hud hud;
    UiDrawList list;
    for (auto _ : state) {
        list.Build();
        benchmark::DoNotOptimize(list.items().data());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_DrawListOf500Widgets);

}  // namespace
