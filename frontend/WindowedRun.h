#pragma once

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace frontend {

class Window;

// What one presented frame cost, for the window's benchmarks. CPU figures are of the main thread.
struct FrameTiming {
    long long frame = 0;          // 1 for the first frame
    double stepSeconds = 0.0;     // wall time of the game's frame
    double drawSeconds = 0.0;     // wall time of drawing and presenting the frame
    double stepCpuSeconds = 0.0;  // the game's frame
    double buildCpuSeconds = 0.0; // our drawing code: scene walk, batches, UI draw lists
    double submitCpuSeconds = 0.0;// GL calls and the present, where the driver does its share
};

struct WindowedRunOptions {
    int width = 540;               // logical window size
    int height = 960;
    std::string screenshotPath;    // written after `frames` frames when set
    long long frames = -1;         // frames to run before leaving; -1 runs until closed
    bool hidden = false;           // no visible window (screenshots in CI)
    // Called after every presented frame (benchmarks); may ask the engine to quit.
    std::function<void(const FrameTiming&)> afterFrame;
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
