/*
 * Draws small scenes through SceneRenderer into a hidden window, reads the pixels back with
 * glReadPixels and counts them by colour, so no stored picture is needed. Both drawing tests build
 * an Engine, then a window, then the renderer, and put a camera and a light into the scene before
 * stepping and rendering. Objects reach the renderer through the engine's scene, since Render is
 * given only a size. Without a usable window these tests leave through the device-skip macro. The
 * test of renderer names needs neither an engine nor a window.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/GlHeaders.h"
#include "frontend/FrameRenderer.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/Window.h"
#include "support/DeviceSkip.h"

using namespace engine;

namespace {

GameObject& Shape(const char* name, MeshShape shape, glm::vec3 at, glm::vec3 scale, glm::vec4 colour) {
    GameObject& o = GameObject::Create(name);
    o.transform().localPosition = at;
    o.transform().localScale = scale;
    o.AddComponent<MeshRenderer>(shape, colour);
    return o;
}

}  // namespace

TEST(SceneRenderer, DrawsEveryShapeFromTheMainCamera) {
    Engine engine;
    // Without a display the test still draws, into SDL's offscreen window.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    frontend::WindowConfig config;
    config.width = 270;
    config.height = 480;
    config.hidden = true;
    frontend::Window window(config);
    if (!window.ok()) {
        PARKIDLE_SKIP_WITHOUT_DEVICE(window.error());
    }
    // GL calls need a current context, so the renderer is built after the window; being destroyed
    // in reverse order, it also goes before the window does.
    frontend::SceneRenderer renderer;
    ASSERT_TRUE(renderer.ok());

    GameObject& cam = GameObject::Create("cam");
    cam.transform().localPosition = {0, 12, -14};
    cam.transform().LookAt({0, 0, 2});
    cam.AddComponent<Camera>();
    GameObject& sun = GameObject::Create("sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    Shape("ground", MeshShape::Plane, {0, 0, 0}, {20, 1, 30}, {0.45f, 0.75f, 0.35f, 1});
    const MeshShape shapes[] = {MeshShape::Box,    MeshShape::Cylinder, MeshShape::Cone,  MeshShape::Sphere,
                                MeshShape::Capsule, MeshShape::Wedge,   MeshShape::Torus};
    // The seven shapes stand at x = -6, -4, -2, 0, 2, 4 and 6, so the box and the torus are the
    // outer two that the instance count leaves out.
    float x = -6;
    for (MeshShape s : shapes) {
        Shape("s", s, {x, 0.6f, 2}, glm::vec3(1.4f), {0.9f, 0.4f, 0.2f, 1});
        x += 2;
    }
    // This box stands in the middle of the view, so only its inactive state keeps it out; if it
    // were sent, the count below would be 7.
    GameObject& hidden = Shape("hidden", MeshShape::Box, {0, 1, 0}, glm::vec3(1), {1, 0, 0, 1});
    hidden.SetActive(false);
    // Behind the camera: outside the view, so not drawn at all.
    Shape("behind", MeshShape::Sphere, {0, 12, -30}, glm::vec3(1), {1, 0, 0, 1});

    engine.Step(1.0 / 30.0);
    // The drawable can differ from the requested 270 by 480, as on a high-DPI screen, so the
    // render and the buffer both use the measured size.
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    renderer.Render(w, h);
    // The ground and the five middle shapes; the two outer shapes lie beyond the sides of the
    // portrait view and one is behind the camera, so they are not sent at all.
    EXPECT_EQ(renderer.lastInstanceCount(), 6u);

    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int orange = 0, green = 0;
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        // Differences are compared because lighting darkens the colours. The shape colour is about
        // (230, 102, 51) unlit, and at half brightness (115, 51, 26) still passes, as 115 > 91 and
        // 115 > 86. Pure red passes too, so it is the instance count that catches the hidden box.
        if (r > g + 40 && r > b + 60) ++orange;
        if (g > r + 20 && g > b + 20) ++green;
    }
    EXPECT_GT(orange, 200) << "the shapes are drawn";
    EXPECT_GT(green, w * h / 10) << "the ground is drawn";

    // EXPECT failures do not end the test, so the picture is written even when the colour checks
    // above have failed.
    if (const char* out = std::getenv("PARKIDLE_SCREENSHOT_DIR")) {
        frontend::WriteScreenshot(std::string(out) + "/shapes.png", w, h);
    }
}

// The far sides of the closed shapes are culled: an object inside each shape (and inside a
// mirrored box, whose faces turn the other way) must stay hidden behind the near side, and the
// shape itself must still be drawn.
TEST(SceneRenderer, CullsOnlyTheFarSidesOfEveryShape) {
    Engine engine;
    // The final 0 keeps a driver that is already set in the environment. SDL reads the variable
    // when its video part starts, so it is set before the window is built.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    frontend::WindowConfig config;
    config.width = 270;
    config.height = 480;
    config.hidden = true;
    frontend::Window window(config);
    if (!window.ok()) {
        PARKIDLE_SKIP_WITHOUT_DEVICE(window.error());
    }
    frontend::SceneRenderer renderer;
    ASSERT_TRUE(renderer.ok());

    GameObject& cam = GameObject::Create("cam");
    cam.transform().localPosition = {0, 6, -7};
    cam.transform().LookAt({0, 0, 0});
    cam.AddComponent<Camera>();
    GameObject& sun = GameObject::Create("sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();

    struct Case {
        const char* name;
        MeshShape shape;
        glm::vec3 scale;
        glm::vec3 inside;  // a point well inside the shape, where the red object sits
    };
    // The mirrored box has one negative scale, which reverses the winding of its faces. The torus
    // is open in the middle, so its red object is moved 6 * 0.38 = 2.28 along z, into the ring
    // itself.
    const Case cases[] = {
        {"box", MeshShape::Box, glm::vec3(3), {0, 0, 0}},
        {"mirrored box", MeshShape::Box, {-3, 3, 3}, {0, 0, 0}},
        {"cylinder", MeshShape::Cylinder, glm::vec3(3), {0, 0, 0}},
        {"cone", MeshShape::Cone, glm::vec3(3), {0, -0.6f, 0}},
        {"sphere", MeshShape::Sphere, glm::vec3(3), {0, 0, 0}},
        {"capsule", MeshShape::Capsule, glm::vec3(3), {0, 0, 0}},
        {"wedge", MeshShape::Wedge, glm::vec3(3), {0, -0.6f, 0}},
        {"torus", MeshShape::Torus, {6, 6, 6}, {0, 0, 6 * 0.38f}},
    };
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4);
    for (const Case& c : cases) {
        GameObject& outer = Shape(c.name, c.shape, {0, 0, 0}, c.scale, {0.9f, 0.6f, 0.2f, 1});
        GameObject& inner = Shape("inside", MeshShape::Box, c.inside, glm::vec3(0.2f), {1, 0, 0, 1});
        engine.Step(1.0 / 30.0);
        renderer.Render(w, h);
        glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        int orange = 0, red = 0;
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
            // Unlit, the outer colour is about (230, 153, 51) and the inner one (255, 0, 0). No
            // pixel can count as both, since its green would have to be above a third and below a
            // quarter of its red.
            if (r > 120 && g > r / 3 && g > b + 40) ++orange;
            if (r > 100 && g < r / 4 && b < r / 4) ++red;
        }
        EXPECT_GT(orange, 500) << c.name << " is drawn";
        EXPECT_EQ(red, 0) << "what is inside the " << c.name << " shows through its near side";
        // Each case uses the same spot, so both objects must be gone before the next one is drawn,
        // or the old shape would cover or mix with the new.
        GameObject::DestroyImmediate(&outer);
        GameObject::DestroyImmediate(&inner);
    }
}

TEST(FrameRenderer, TellsSoftwareRenderersByName) {
    struct Case {
        const char* name;
        bool software;
    };
    // A null name must give false instead of being read as a string.
    for (const Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true}, Case{"softpipe", true},
                         Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                         Case{"NVIDIA GeForce RTX 3060/PCIe/SSE2", false}, Case{nullptr, false}})
        EXPECT_EQ(frontend::FrameRenderer::IsSoftwareRenderer(c.name), c.software) << (c.name ? c.name : "null");
}
