#pragma once

union SDL_Event;

namespace engine {
class Engine;
}

namespace frontend {

// Turns the window's life into the engine's application events, as a phone would raise them:
// a window that is minimised or loses the focus is an app sent to the background (focus lost,
// then paused); coming back resumes it (unpaused, then focused); closing the window quits.
class AppLifecycle {
public:
    explicit AppLifecycle(engine::Engine& engine) : engine_(engine) {}

    // Handles one event; true when it was a window or application event. `focusLost` is set when
    // the event took the focus away (the caller lets go of held input then).
    bool Handle(const SDL_Event& event, bool* focusLost = nullptr);

    bool paused() const { return minimised_ || !focused_ || background_; }
    bool minimised() const { return minimised_ || background_; }
    bool focused() const { return focused_; }
    // Whether game frames run now: a paused app only runs when the game asks to run in the background.
    bool ShouldStep() const;

private:
    void Update();

    engine::Engine& engine_;
    bool focused_ = true;  // hidden windows never get the focus, so they start as focused
    bool minimised_ = false;
    bool background_ = false;  // the platform sent the app to the background (phones)
    bool reportedPaused_ = false;
};

}  // namespace frontend
