#pragma once

#include <string>

struct SDL_Window;

namespace frontend {

struct WindowConfig {
    int width = 540;    // logical pixels, portrait like a phone
    int height = 960;
    std::string title = "parkidle";
    bool hidden = false;  // for screenshots without showing a window
};

// The SDL window with its OpenGL 3.3 core context.
class Window {
public:
    explicit Window(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool ok() const { return window_ != nullptr && context_ != nullptr; }
    const std::string& error() const { return error_; }
    SDL_Window* sdl() const { return window_; }
    void* glContext() const { return context_; }

    // Size of the drawable in pixels (larger than the logical size on high-DPI screens).
    void DrawableSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    std::string error_;
};

}  // namespace frontend
