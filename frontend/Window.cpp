#include "frontend/Window.h"

#include <SDL.h>

#include "engine/platform/Clipboard.h"

namespace frontend {

Window::Window(const WindowConfig& config) {
    // Touches are fed as fingers; SDL's mouse copies of them would press everything twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        error_ = std::string("SDL could not start its video: ") + SDL_GetError();
        return;
    }
#ifdef __EMSCRIPTEN__
    // A browser's WebGL 2 context is an OpenGL ES 3.0 one.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // No multisampled window: on a software renderer it costs most of the frame. The frame
    // renderer smooths edges itself where the GPU makes that cheap.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.hidden) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                               config.height, flags);
    if (!window_) {
        error_ = std::string("SDL could not open a window: ") + SDL_GetError();
        return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("SDL could not make an OpenGL 3.3 context: ") + SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(0);  // the game loop paces frames itself
    // The game copies and pastes save codes through the device's clipboard while the window is up.
    engine::Clipboard::SetBackend({[](const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; },
                                   []() -> std::optional<std::string> {
                                       if (!SDL_HasClipboardText()) return std::nullopt;
                                       char* text = SDL_GetClipboardText();
                                       if (!text) return std::nullopt;
                                       std::string copy = text;
                                       SDL_free(text);
                                       return copy;
                                   }});
}

Window::~Window() {
    engine::Clipboard::SetBackend({});
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER);
}

void Window::DrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }

void Window::Swap() { SDL_GL_SwapWindow(window_); }

}  // namespace frontend
