#pragma once

#include <memory>

#include "frontend/ImGuiLayer.h"
#include "frontend/ParticlePainter.h"
#include "frontend/PlatformOverlays.h"
#include "frontend/SceneRenderer.h"
#include "frontend/SkeletonEffectPainter.h"
#include "frontend/SpritePainter.h"
#include "frontend/TextPainter.h"
#include "frontend/UiRenderer.h"

namespace frontend {

// One frame of the game on screen, bottom to top: the 3D park with its shadows, the particle
// effects, the world-space canvases, the screen canvases, the skeletal-animation effects (the
// loading screen and the opening transition above all the rest), then the platform's ad,
// banner and store screens. Needs a current OpenGL context for its whole life.
class FrameRenderer {
public:
    FrameRenderer();

    bool ok() const { return ok_; }
    // Draws into the current framebuffer of `width` × `height` pixels.
    void Render(int width, int height, float realDeltaSeconds);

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
    bool ok_ = false;
};

}  // namespace frontend
