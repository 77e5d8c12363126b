#pragma once

#include <memory>

#include "frontend/ImGuiLayer.h"
#include "frontend/MultisampleTarget.h"
#include "frontend/ParticlePainter.h"
#include "frontend/PlatformOverlays.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SkeletonEffectPainter.h"
#include "frontend/SpritePainter.h"
#include "frontend/TextPainter.h"
#include "frontend/UiRenderer.h"

namespace frontend {

class FontBake;

// One frame of the game on screen, bottom to top: the 3D park with its shadows, the particle
// effects, the world-space canvases, the screen canvases, the skeletal-animation effects (the
// loading screen and the opening transition above all the rest), then the platform's ad,
// banner and store screens. Needs a current OpenGL context for its whole life.
class FrameRenderer {
public:
    // `bake`, when given, supplies the UI fonts baked while the window opened.
    explicit FrameRenderer(FontBake* bake = nullptr);

    bool ok() const { return ok_; }
    // Draws into the current framebuffer of `width` × `height` pixels.
    void Render(int width, int height, float realDeltaSeconds);

    // CPU seconds of the last Render spent in our own code (walking the scene, filling batches,
    // building the UI's draw lists) rather than in GL calls.
    double lastBuildCpuSeconds() const { return lastBuildCpuSeconds_; }

    // Samples per pixel the frame is drawn with: 4 on a GPU, 1 on a software renderer, where
    // multisampling would cost most of the frame. PARKIDLE_MSAA=N in the environment overrides.
    int samples() const { return multisample_.samples() > 1 ? multisample_.samples() : 1; }
    // Tells a software renderer (llvmpipe, softpipe) by its name.
    static bool IsSoftwareRenderer(const char* rendererName);

    SceneRenderer& scene() { return scene_; }
    UiRenderer& ui() { return *ui_; }
    PlatformOverlays& overlays() { return *overlays_; }
    const ParticlePainter& particles() const { return particles_; }
    const SkeletonEffectPainter& skeletons() const { return *skeletons_; }

private:
    SceneRenderer scene_;
    ImGuiLayer imgui_;
    TextPainter text_;
    SpritePainter sprites_;
    ParticlePainter particles_;
    std::unique_ptr<UiRenderer> ui_;
    std::unique_ptr<SkeletonEffectPainter> skeletons_;
    std::unique_ptr<PlatformOverlays> overlays_;
    MultisampleTarget multisample_;
    bool ok_ = false;
    double lastBuildCpuSeconds_ = 0.0;
};

}  // namespace frontend
