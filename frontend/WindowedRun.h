#pragma once

#include <functional>
#include <string>

namespace frontend {

struct WindowedRunOptions {
    int width = 540;               // logical window size
    int height = 960;
    std::string screenshotPath;    // written after `frames` frames when set
    long long frames = -1;         // frames to run before leaving; -1 runs until closed
    bool hidden = false;           // no visible window (screenshots in CI)
};

// Runs the current engine::Engine in a window: input -> engine frame -> render -> present,
// paced to the engine's target frame rate. Returns the process exit code.
// `prepare` runs once the window and OpenGL exist, before the first frame (load the first scene there).
int RunWindowed(const WindowedRunOptions& options, const std::function<void()>& prepare);

}  // namespace frontend
