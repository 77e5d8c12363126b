#include "web/BrowserRun.h"

#include <SDL.h>
#include <emscripten.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "frontend/FramePacing.h"
#include "frontend/FrameRenderer.h"
#include "frontend/SdlInput.h"
#include "frontend/Window.h"
#include "frontend/WindowedRun.h"
#include "web/PageLifecycle.h"

namespace web {

namespace {

// A tab that comes back, or a slow phone, must not turn the gap into one giant game step.
constexpr double kLongestStepSeconds = 0.25;
// A frame this much early still runs (display frames do not come exactly on time).
constexpr double kPaceSlackSeconds = 0.004;
// The canvas takes its size from the page's layout; this is only the size before the first layout.
constexpr int kStartWidth = 540;
constexpr int kStartHeight = 960;

}  // namespace

BrowserRun::BrowserRun(engine::Engine& engine) : engine_(engine), lifecycle_(std::make_unique<PageLifecycle>(engine)) {}

BrowserRun::~BrowserRun() {
    input_.reset();
    renderer_.reset();
    window_.reset();
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool BrowserRun::Open(const std::function<void()>& prepare) {
    // Smooth edges cost a software rasteriser (a browser without a GPU) four times the pixels;
    // a phone's GPU does them almost for free. The browser names its renderer only to a probe;
    // the page has made one while the program compiled (site/parkidle-page.js).
    const bool software = EM_ASM_INT({
        if (typeof Module.parkidleSoftwareGl === 'boolean') return Module.parkidleSoftwareGl ? 1 : 0;
        try {
            const gl = document.createElement('canvas').getContext('webgl2');
            const info = gl && gl.getExtension('WEBGL_debug_renderer_info');
            const name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
            return /SwiftShader|llvmpipe|softpipe|Software/i.test(name) ? 1 : 0;
        } catch (e) {
            return 0;
        }
    }) != 0;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        ownsVideo_ = true;
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, software ? 0 : 1);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, software ? 0 : 4);
    }
    engine::Log::Info(software ? "Browser draws in software: edges unsmoothed" : "Browser draws on the GPU: edges smoothed");
    frontend::WindowConfig config;
    config.width = kStartWidth;
    config.height = kStartHeight;
    window_ = std::make_unique<frontend::Window>(config);
    if (!window_->ok()) {
        engine::Log::Error(window_->error());
        return false;
    }
    renderer_ = std::make_unique<frontend::FrameRenderer>();
    if (!renderer_->ok()) return false;
    frontend::InstallInputSystems(engine_);
    frontend::SyncScreen(*window_);
    // Phones count their pixels in CSS pixels of 1/96 inch times the device pixel ratio.
    engine::Screen::SetDpi(96.0f * static_cast<float>(emscripten_get_device_pixel_ratio()));
    input_ = std::make_unique<frontend::SdlInput>(window_->sdl());
    input_->SetOverlay(&renderer_->overlays());
    if (prepare) prepare();
    return true;
}

void BrowserRun::Frame() {
    if (!renderer_ || quitting_) return;
    if (engine_.quitRequested()) {
        // A tab cannot close itself: the page writes the save folder back and starts afresh,
        // as a phone would after the game quit (a reset ends the run this way).
        quitting_ = true;
        EM_ASM({ if (Module.parkidleQuit) Module.parkidleQuit(); });
        return;
    }
    const double start = emscripten_get_now();
    // The page is called at the display's rate; frames come no faster than the pace (the
    // battery saver's cap, the low rate of a page without the focus). The slack lets a frame
    // that comes a little early run rather than wait a whole display frame more. Events wait
    // in SDL's queue for the next frame that runs.
    const double pace = 1.0 / frontend::FramePacing::FrameRate(focused_, false);
    if (lastSeconds_ >= 0.0 && start / 1000.0 - lastSeconds_ < pace - kPaceSlackSeconds) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The page's life comes from the page (SetPageHidden); SDL's copies of it would report
        // the leave only when the tab is back.
        if (event.type == SDL_WINDOWEVENT || event.type == SDL_APP_WILLENTERBACKGROUND ||
            event.type == SDL_APP_DIDENTERFOREGROUND) {
            // The focus only paces the frames (FramePacing): a page without it runs slowly.
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focused_ = false;
            if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
            continue;
        }
        input_->Handle(event);
    }
    input_->EndOfEvents();

    const double now = start / 1000.0;
    double dt = lastSeconds_ < 0.0 ? 1.0 / 60.0 : now - lastSeconds_;
    lastSeconds_ = now;
    if (dt > kLongestStepSeconds) dt = kLongestStepSeconds;
    if (dt < 0.0) dt = 0.0;

    frontend::SyncScreen(*window_);
    if (!lifecycle_->hidden()) engine_.Step(dt);
    int width = 0, height = 0;
    window_->DrawableSize(width, height);
    renderer_->Render(width, height, static_cast<float>(dt));
    ++frames_;
    spentMilliseconds_ += emscripten_get_now() - start;
    ++spentFrames_;
}

void BrowserRun::SetPageHidden(bool hidden) {
    if (hidden && input_) input_->ReleaseAll();
    lifecycle_->SetHidden(hidden);
    // Back from a while away: the time in between is not one frame of play.
    if (!hidden) lastSeconds_ = -1.0;
}

double BrowserRun::TakeAverageFrameMilliseconds() {
    const double average = spentFrames_ > 0 ? spentMilliseconds_ / static_cast<double>(spentFrames_) : 0.0;
    spentMilliseconds_ = 0.0;
    spentFrames_ = 0;
    return average;
}

}  // namespace web
