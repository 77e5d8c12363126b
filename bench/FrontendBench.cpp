/*
 * Times the drawing of one full park frame, 3D scene and HUD together, into a hidden window.
 * ParkFrame owns the engine, the window and the renderer, fills the scene once and steps it five
 * times before any timing. The benchmark then renders that same scene repeatedly without stepping
 * the engine, so game logic stays out of the result. Everything depends on the window opening; if
 * it does not, the benchmark is skipped.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/FrameRenderer.h"
#include "frontend/GlHeaders.h"
#include "frontend/Window.h"
#include "frontend/WindowedRun.h"

using namespace engine;

namespace {

// A park of the size the game reaches: 300 guests (body and head), 60 buildings, a HUD of about
// a hundred widgets, an emote bubble over every tenth guest and a particle burst, in the
// portrait window's 540 × 960 pixels.
class ParkFrame {
public:
    ParkFrame() {
        // Must come before the window is created, since SDL reads the variable when its video
        // starts. The final 0 keeps a value already set in the environment, so another driver can
        // be chosen from outside.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        frontend::WindowConfig config;
        config.hidden = true;
        window.emplace(config);
        // Leaves the renderer empty and the scene unbuilt; ok() then returns false, and callers
        // must test it before using the renderer.
        if (!window->ok()) return;
        renderer.emplace();
        frontend::InstallInputSystems(*engine);
        frontend::SyncScreen(*window);
        window->DrawableSize(width, height);
        Build();
        for (int i = 0; i < 5; ++i) engine->Step(1.0 / 30.0);
    }
    ~ParkFrame() {
        // The renderer goes before the window because its GL objects need the window's context to
        // be released. The engine, a member, is destroyed only after this body has run.
        renderer.reset();
        window.reset();
        Resources::Clear();
    }

    bool ok() const { return window && window->ok() && renderer && renderer->ok(); }

    void Build() {
        GameObject& cam = GameObject::Create("Camera");
        cam.transform().localPosition = {0, 22, -16};
        cam.transform().LookAt({0, 0, 6});
        cam.AddComponent<Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.transform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        GameObject& ground = GameObject::Create("Ground");
        ground.transform().localScale = {60, 1, 80};
        ground.AddComponent<MeshRenderer>(MeshShape::Plane, glm::vec4(0.45f, 0.75f, 0.35f, 1));
        for (int i = 0; i < 60; ++i) {
            GameObject& b = GameObject::Create("Building");
            // Ten columns 3 apart and six rows 5 apart: building 0 stands at x -14, z -4 and
            // building 59 at x 13, z 21.
            b.transform().localPosition = {-14.0f + (i % 10) * 3.0f, 1.0f, -4.0f + (i / 10) * 5.0f};
            b.transform().localScale = {2, 2, 2};
            b.AddComponent<MeshRenderer>(i % 2 ? MeshShape::Box : MeshShape::Cylinder, glm::vec4(0.9f, 0.8f, 0.6f, 1));
        }
        Resources::AddSprite("Sprites/Emoji/happy", Sprite{});
        Resources::AddSprite("Sprites/icon_coin", Sprite{});
        Resources::AddSprite("Sprites/icon_gem", Sprite{});
        // Read only after the camera object above has been made; the bubbles below dereference it
        // without a test.
        Camera* camera = Camera::main;
        for (int i = 0; i < 300; ++i) {
            GameObject& guest = GameObject::Create("Guest");
            guest.transform().localPosition = {-12.0f + (i % 25), 0.0f, -2.0f + (i / 25) * 1.5f};
            GameObject& body = GameObject::Create("Body", &guest);
            body.transform().localPosition = {0, 0.45f, 0};
            body.transform().localScale = {0.4f, 0.9f, 0.4f};
            body.AddComponent<MeshRenderer>(MeshShape::Capsule, glm::vec4(0.3f, 0.5f, 0.9f, 1));
            GameObject& head = GameObject::Create("Head", &guest);
            head.transform().localPosition = {0, 1.05f, 0};
            head.transform().localScale = glm::vec3(0.3f);
            head.AddComponent<MeshRenderer>(MeshShape::Sphere, glm::vec4(1.0f, 0.85f, 0.7f, 1));
            if (i % 10 == 0) {
                Canvas& bubble = DefaultControls::CreateWorldCanvas("Emote", &guest, {100, 100}, 0.01f);
                bubble.transform().localPosition = {0, 1.7f, 0};
                // The target is the camera's position mirrored through the bubble, so the bubble's
                // forward axis points away from the camera. For guest 0 the bubble is at (-12,
                // 1.7, -2) and the camera at (0, 22, -16), which gives (-24, -18.6, 12). The local
                // position must be set first, as the world position is derived from it.
                bubble.transform().LookAt(bubble.transform().position() * 2.0f - camera->transform().position());
                DefaultControls::CreateImage("Back", &bubble.gameObject(), {100, 100});
                DefaultControls::CreateImage("Face", &bubble.gameObject(), {80, 80}).SetSprite("Sprites/Emoji/happy");
            }
        }
        GameObject& burst = GameObject::Create("LevelUpEffect");
        ParticleEffect& effect = burst.AddComponent<ParticleEffect>();
        effect.loop = true;
        effect.emissionRate = 60;

        Canvas& canvas = DefaultControls::CreateCanvas("HUD");
        GameObject* root = &canvas.gameObject();
        for (int i = 0; i < 24; ++i) {
            Button& button = DefaultControls::CreateButton("Upgrade", root, "UPGRADE\n1.25K", {300, 120});
            button.GetComponent<Image>()->color = Color(0.2f, 0.75f, 0.3f);
            // Three columns and eight rows, filled upwards from (-360, -700) to (360, 280); the
            // labels below start at 900 and go down to 410, clear of the buttons.
            RectTransform::Of(button.gameObject()).SetAnchoredPosition({-360.0f + (i % 3) * 360, -700.0f + (i / 3) * 140});
            Image& icon = DefaultControls::CreateImage("Coin", &button.gameObject(), {60, 60});
            icon.SetSprite(i % 2 ? "Sprites/icon_coin" : "Sprites/icon_gem");
        }
        for (int i = 0; i < 8; ++i) {
            Text& label = DefaultControls::CreateText("Label", root, "<b>Gold</b> 12.5K /s", 44, {500, 60});
            RectTransform::Of(label.gameObject()).SetAnchoredPosition({0, 900.0f - i * 70});
        }
        Slider& level = DefaultControls::CreateSlider("Level", root);
        level.SetValue(0.4f);
    }

    // Filled in place because a plain optional starts empty, and Build() needs an engine to create
    // objects in. Being declared first, it is also destroyed last.
    std::optional<Engine> engine{std::in_place};
    std::optional<frontend::Window> window;
    std::optional<frontend::FrameRenderer> renderer;
    int width = 0, height = 0;
};

void BM_RenderParkFrameWith300GuestsAndHud(benchmark::State& state) {
    ParkFrame park;
    if (!park.ok()) {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state) {
        park.renderer->Render(park.width, park.height, 1.0f / 30.0f);
        glFinish();  // the software rasteriser's work counts too
    }
    // These counts describe the last rendered frame, not a sum or an average over the iterations.
    // They let a change in time be told apart from a change in the amount drawn.
    state.counters["meshes"] = static_cast<double>(park.renderer->scene().lastInstanceCount());
    state.counters["widgets"] = static_cast<double>(park.renderer->ui().lastDrawnCount());
    state.counters["shadows"] = static_cast<double>(park.renderer->scene().lastShadowCount());
}
BENCHMARK(BM_RenderParkFrameWith300GuestsAndHud)->Unit(benchmark::kMillisecond);

}  // namespace
