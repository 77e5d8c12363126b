/*
 * Runs the game in a window: one loop feeds SDL events to the lifecycle and input objects, steps
 * the engine, renders, swaps and then waits out the rest of the frame. Setup goes from the window
 * to the renderer that needs its context, then to input systems, screen size and DPI, and only
 * then to the caller's preparation, so the first scene finds them in place. A run with a frame
 * limit uses a fixed time step and skips the waiting; otherwise real elapsed time drives the game.
 */
#include "frontend/WindowedRun.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "frontend/AppLifecycle.h"
#include "frontend/FontBake.h"
#include "frontend/FramePacing.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/ThreadCpuClock.h"
#include "frontend/SdlInput.h"
#include "frontend/Window.h"

namespace frontend {

void InstallInputSystems(engine::Engine& engine) {
    if (!engine.GetSystem<engine::InputSystem>()) engine.AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
    engine::EventSystem* events = engine.GetSystem<engine::EventSystem>();
    if (!events) events = &engine.AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
    // World-space widgets (reward buttons over the stalls) are hit through the main camera,
    // unless the game set up its own way of seeing them.
    if (!events->eventCamera) {
        // Returns false without touching the outputs when no active main camera exists. The
        // direction runs from the camera to the point at depth 1 and is not normalised.
        events->eventCamera.screenPointToRay = [](glm::vec2 point, glm::vec3& origin, glm::vec3& direction) {
            const engine::Camera* camera = engine::Camera::main;
            if (!camera || !camera->isActiveAndEnabled()) return false;
            origin = camera->transform().position();
            const glm::vec3 far = camera->ScreenToWorldPoint({point, 1.0f}, engine::Screen::size());
            direction = far - origin;
            return true;
        };
        events->eventCamera.worldToScreenPoint = [](glm::vec3 world, glm::vec2& point) {
            const engine::Camera* camera = engine::Camera::main;
            if (!camera || !camera->isActiveAndEnabled()) return false;
            const glm::vec3 s = camera->WorldToScreenPoint(world, engine::Screen::size());
            point = glm::vec2(s);
            // The point is written even for a position at or before the near plane, so callers
            // must check the result before using it.
            return s.z > camera->nearClip;
        };
    }
}

void SyncScreen(const Window& window) {
    int width = 0, height = 0;
    window.DrawableSize(width, height);
    // A zero-sized drawable leaves the previous resolution in place.
    if (width > 0 && height > 0) engine::Screen::SetResolution(width, height);
}

int RunWindowed(const WindowedRunOptions& options, const std::function<void()>& prepare) {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = options.hidden;
    // The fonts bake on their own thread while the window and its context open.
    FontBake fonts;
    Window window(config);
    if (!window.ok()) {
        engine::Log::Error(window.error());
        return 1;
    }
    // Locals are destroyed in reverse order, so the renderer goes before both the window's context
    // and the fonts it points to.
    FrameRenderer renderer(&fonts);
    if (!renderer.ok()) return 1;

    engine::Engine& engine = engine::Engine::Get();
    InstallInputSystems(engine);
    SyncScreen(window);
    float ddpi = 0.0f;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window.sdl()), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
        // With 96 DPI, a logical width of 540 and a drawable width of 1080, the engine is told
        // 192.
        int logical = 0, drawable = 0, unused = 0;
        SDL_GetWindowSize(window.sdl(), &logical, &unused);
        window.DrawableSize(drawable, unused);
        // The drawable may hold more pixels than the window reports on high-DPI screens.
        engine::Screen::SetDpi(logical > 0 ? ddpi * static_cast<float>(drawable) / static_cast<float>(logical) : ddpi);
    }
    SdlInput input(window.sdl());
    input.SetOverlay(&renderer.overlays());
    AppLifecycle lifecycle(engine);
    if (prepare) prepare();

    const Uint64 frequency = SDL_GetPerformanceFrequency();
    // Started after the preparation, so loading time does not count towards the first frame's
    // step.
    Uint64 last = SDL_GetPerformanceCounter();
    long long frame = 0;
    int exitCode = 0;
    while (!engine.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            bool focusLost = false;
            if (lifecycle.Handle(event, &focusLost)) {
                // Fingers and keys held when the window went away would otherwise stay down.
                if (focusLost) input.ReleaseAll();
                continue;
            }
            input.Handle(event);
        }
        input.EndOfEvents();
        // Event handling may have asked to quit; leave before another step or draw.
        if (engine.quitRequested()) break;

        const int fps = FramePacing::FrameRate(lifecycle.focused(), lifecycle.minimised());
        const bool fixedStep = options.frames >= 0;  // scripted runs step exactly one frame time
        const Uint64 now = SDL_GetPerformanceCounter();
        const double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        // At 50 frames per second a scripted step is 0.02 s, however long the frame really took.
        double dt = fixedStep ? 1.0 / fps : elapsed;
        // A stall (debugger, dragged window) must not become one giant game step.
        if (dt > 0.25) dt = 0.25;

        SyncScreen(window);
        FrameTiming timing;
        const double stepCpu = ThreadCpuClock::Now();
        if (lifecycle.ShouldStep()) engine.Step(dt);
        const Uint64 stepped = SDL_GetPerformanceCounter();
        timing.stepCpuSeconds = ThreadCpuClock::Now() - stepCpu;

        int width = 0, height = 0;
        window.DrawableSize(width, height);
        ++frame;
        // The counter is already raised, so a limit of 0 still runs one frame, just as 1 does.
        const bool lastFrame = options.frames >= 0 && frame >= options.frames;
        const double drawCpu = ThreadCpuClock::Now();
        // A minimised window has nothing to show, but a screenshot still needs its frame.
        const bool drawn = !lifecycle.minimised() || lastFrame;
        if (drawn) renderer.Render(width, height, static_cast<float>(dt));
        // Capture comes before the swap, after which the back buffer's contents are undefined.
        // Quitting only ends the loop at its next check, so this frame is still presented and
        // reported.
        if (lastFrame) {
            // A run made for its picture has failed when the picture could not be written.
            if (!options.screenshotPath.empty() && !WriteScreenshot(options.screenshotPath, width, height))
                exitCode = 1;
            engine.Quit();
        }
        window.Swap();
        if (options.afterFrame) {
            const Uint64 presented = SDL_GetPerformanceCounter();
            timing.frame = frame;
            timing.stepSeconds = static_cast<double>(stepped - now) / static_cast<double>(frequency);
            timing.drawSeconds = static_cast<double>(presented - stepped) / static_cast<double>(frequency);
            // An undrawn frame reports zero, since the renderer's figure would belong to an
            // earlier frame.
            timing.buildCpuSeconds = drawn ? renderer.lastBuildCpuSeconds() : 0.0;
            timing.submitCpuSeconds = ThreadCpuClock::Now() - drawCpu - timing.buildCpuSeconds;
            options.afterFrame(timing);
        }

        if (!fixedStep) {
            const double budget = 1.0 / fps;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            // At 50 frames per second the budget is 20 ms; after 6.4 ms of work the wait is 13.6
            // ms, cut to 13 whole milliseconds.
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return exitCode;
}

}  // namespace frontend
