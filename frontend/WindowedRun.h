#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace frontend {

class Window;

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

// Adds the engine's input and UI event systems when the game did not, and lets world-space
// widgets be touched through the main camera when the game gave the event system no camera.
void InstallInputSystems(engine::Engine& engine);
// Tells the engine's Screen the window's drawable size in pixels.
void SyncScreen(const Window& window);

}  // namespace frontend
