#pragma once

namespace engine {
class Engine;
}

namespace web {

// The page's life as a phone app's: a page that is hidden (another tab, the home screen, the
// phone locked) or being left (pagehide) is an app sent to the background, focus lost and then
// paused, so the game stores its leave time and boost timers at once; while hidden no frames
// run. Showing the page again resumes it: unpaused, then focused.
class PageLifecycle {
public:
    explicit PageLifecycle(engine::Engine& engine) : engine_(engine) {}

    // Repeated calls with the same value change nothing.
    void SetHidden(bool hidden);
    bool hidden() const { return hidden_; }

private:
    engine::Engine& engine_;
    bool hidden_ = false;
};

}  // namespace web
