/*
 * Folds SDL window and application events into three flags, whose combination decides whether the
 * game is paused. Handle changes a flag and calls Update, which tells the engine only when the
 * combined state flips, so overlapping causes yield one pause and one resume. ShouldStep reads the
 * same state to decide whether a frame runs.
 */
#include "frontend/AppLifecycle.h"

#include <SDL.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace frontend {

bool AppLifecycle::Handle(const SDL_Event& event, bool* focusLost) {
    if (focusLost) *focusLost = false;
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            engine_.Quit();
            return true;
        case SDL_APP_WILLENTERBACKGROUND:
            background_ = true;
            if (focusLost) *focusLost = true;
            Update();
            return true;
        case SDL_APP_DIDENTERFOREGROUND:
            background_ = false;
            Update();
            return true;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE: engine_.Quit(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    minimised_ = true;
                    if (focusLost) *focusLost = true;
                    Update();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    minimised_ = false;
                    Update();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!focused_) {
                        focused_ = true;
                        Update();
                        // Sent even if minimised_ or background_ still holds the app paused; focus
                        // and pause are reported independently.
                        engine_.SetApplicationFocus(true);
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (focused_) {
                        focused_ = false;
                        if (focusLost) *focusLost = true;
                        engine_.SetApplicationFocus(false);
                        Update();
                    }
                    break;
                default: break;
            }
            return true;
        default: return false;
    }
}

void AppLifecycle::Update() {
    const bool nowPaused = paused();
    // Minimising a focused window reports a pause; the focus loss that follows leaves paused()
    // true and stops here, and the resume waits until the window is both restored and focused.
    if (nowPaused == reportedPaused_) return;
    reportedPaused_ = nowPaused;
    engine_.SetApplicationPaused(nowPaused);
}

bool AppLifecycle::ShouldStep() const { return !paused() || engine::Time::runInBackground(); }

}  // namespace frontend
