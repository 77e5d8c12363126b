#include "frontend/WindowedRun.h"

#include <SDL.h>

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/Window.h"

namespace frontend {

int RunWindowed(const WindowedRunOptions& options, const std::function<void()>& prepare) {
    WindowConfig config;
    config.width = options.width;
    config.height = options.height;
    config.hidden = options.hidden;
    Window window(config);
    if (!window.ok()) {
        engine::Log::Error(window.error());
        return 1;
    }
    SceneRenderer renderer;
    if (!renderer.ok()) return 1;
    if (prepare) prepare();

    engine::Engine& engine = engine::Engine::Get();
    Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    bool minimised = false;
    long long frame = 0;
    while (!engine.quitRequested()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            if (event.type == SDL_QUIT) {
                engine.Quit();
            } else if (event.type == SDL_WINDOWEVENT) {
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised = true;
                        engine.SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimised) engine.SetApplicationPaused(false);
                        minimised = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationFocus(false); break;
                    default: break;
                }
            }
        }
        if (engine.quitRequested()) break;

        const int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
        const bool fixedStep = options.frames >= 0;  // scripted runs step exactly one frame time
        Uint64 now = SDL_GetPerformanceCounter();
        double elapsed = static_cast<double>(now - last) / static_cast<double>(frequency);
        last = now;
        double dt = fixedStep ? 1.0 / fps : elapsed;
        // A stall (debugger, dragged window) must not become one giant game step.
        if (dt > 0.25) dt = 0.25;
        engine.Step(dt);

        int width = 0, height = 0;
        window.DrawableSize(width, height);
        renderer.Render(width, height);
        ++frame;
        if (options.frames >= 0 && frame >= options.frames) {
            if (!options.screenshotPath.empty()) WriteScreenshot(options.screenshotPath, width, height);
            engine.Quit();
        }
        window.Swap();

        if (!fixedStep) {
            double budget = 1.0 / fps;
            double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / static_cast<double>(frequency);
            if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
        }
    }
    return 0;
}

}  // namespace frontend
