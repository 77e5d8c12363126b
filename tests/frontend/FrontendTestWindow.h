#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Screen.h"
#include "frontend/FrameRenderer.h"
#include "frontend/GlHeaders.h"
#include "frontend/Screenshot.h"
#include "frontend/Window.h"
#include "frontend/WindowedRun.h"
#include "support/DeviceSkip.h"

// A hidden window with the whole frame renderer and a fresh engine with its input systems, for
// tests that draw the engine's widgets and read the pixels back. Skips when no window opens.
class FrontendTestWindow : public ::testing::Test {
public:
    static constexpr int kWidth = 270;  // a phone's portrait at a quarter of 1080 × 1920
    static constexpr int kHeight = 480;

    void SetUp() override {
        // Without a display the tests still draw, into SDL's offscreen window.
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        frontend::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.hidden = true;
        window.emplace(config);
        if (!window->ok()) {
            PARKIDLE_SKIP_WITHOUT_DEVICE(window->error());
        }
        renderer.emplace();
        ASSERT_TRUE(renderer->ok());
        frontend::InstallInputSystems(*engine);
        frontend::SyncScreen(*window);
        window->DrawableSize(width, height);
    }

    void TearDown() override {
        renderer.reset();
        window.reset();
        engine::Screen::ResetToDefaults();
    }

    // One engine frame, then one drawn frame; the pixels stay readable until the next one.
    void Frame(double seconds = 1.0 / 30.0) {
        engine->Step(seconds);
        Draw();
    }
    void Draw() {
        renderer->Render(width, height, 1.0f / 30.0f);
        glFinish();
    }

    struct Rgba {
        int r, g, b, a;
    };
    // The pixel at a screen point (engine pixels, origin bottom-left).
    Rgba Pixel(glm::vec2 at) const {
        unsigned char p[4] = {};
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(static_cast<int>(at.x), static_cast<int>(at.y), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    // Writes the frame to $PARKIDLE_SCREENSHOT_DIR/<name>.png when that is set (to look at it).
    void Screenshot(const std::string& name) const {
        if (const char* dir = std::getenv("PARKIDLE_SCREENSHOT_DIR"))
            frontend::WriteScreenshot(std::string(dir) + "/" + name + ".png", width, height);
    }

    std::optional<engine::Engine> engine{std::in_place};
    std::optional<frontend::Window> window;
    std::optional<frontend::FrameRenderer> renderer;
    int width = 0;
    int height = 0;
};
