#pragma once

#include <functional>
#include <memory>

namespace engine {
class Engine;
}

namespace frontend {
class FrameRenderer;
class SdlInput;
class Window;
}  // namespace frontend

namespace web {

class PageLifecycle;

// The game's frame loop in a browser tab: the page calls Frame() once per animation frame
// (requestAnimationFrame), so there is no loop of our own and no sleeping; the browser paces
// frames to the screen and stops them while the page is hidden.
class BrowserRun {
public:
    explicit BrowserRun(engine::Engine& engine);
    ~BrowserRun();
    BrowserRun(const BrowserRun&) = delete;
    BrowserRun& operator=(const BrowserRun&) = delete;

    // Makes the canvas's WebGL 2 context and the renderer and runs `prepare` (load the first
    // scene there); false with an error log line when the browser cannot draw.
    bool Open(const std::function<void()>& prepare);

    // Input of the frame, one game step of the real time since the last frame, drawing.
    void Frame();

    // The page was hidden or left (true), or shown again (false).
    void SetPageHidden(bool hidden);

    long long frames() const { return frames_; }
    // Milliseconds Frame() took, as an average over the frames since the last call, then reset.
    double TakeAverageFrameMilliseconds();

private:
    engine::Engine& engine_;
    std::unique_ptr<frontend::Window> window_;
    std::unique_ptr<frontend::FrameRenderer> renderer_;
    std::unique_ptr<frontend::SdlInput> input_;
    std::unique_ptr<PageLifecycle> lifecycle_;
    double lastSeconds_ = -1.0;
    bool quitting_ = false;
    bool focused_ = true;  // the page has the focus (SDL's focus events)
    bool ownsVideo_ = false;
    long long frames_ = 0;
    double spentMilliseconds_ = 0.0;
    long long spentFrames_ = 0;
};

}  // namespace web
