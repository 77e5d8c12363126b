/*
 * Draws one frame by running the 3D scene first and then filling a single ImGui draw list with
 * particles, UI, skeleton effects and overlays, which EndFrame submits. When multisample_.Begin
 * returns true, End must follow on every way out of Render. One projector, made from the main
 * camera, is shared by the painters that take it and is absent when no camera is active. The
 * number of samples is chosen once, at construction.
 */
#include "frontend/FrameRenderer.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "frontend/GlHeaders.h"
#include "frontend/ScreenProjector.h"
#include "frontend/ThreadCpuClock.h"

namespace frontend {
namespace {

constexpr int kGpuSamples = 4;

int ChooseSamples() {
#ifdef __EMSCRIPTEN__
    // A browser multisamples the canvas itself when its context asks for it, and its canvas takes
    // no blit from a target of another format: the page's context decides.
    engine::Log::Info("Frame renderer: WebGL 2; the browser smooths the edges when the context asks");
    return 1;
#endif
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    int samples = FrameRenderer::IsSoftwareRenderer(name) ? 1 : kGpuSamples;
    // atoi gives 0 for text that is no number, which is in range and so accepted; values outside 0
    // to 16 leave the choice by renderer standing.
    if (const char* forced = std::getenv("PARKIDLE_MSAA")) {
        const int asked = std::atoi(forced);
        if (asked >= 0 && asked <= 16) samples = asked;
    }
    engine::Log::Info(std::string("Frame renderer: ") + (name ? name : "unknown renderer") + ", " +
                      std::to_string(samples > 1 ? samples : 1) + " sample(s) per pixel");
    return samples;
}

}  // namespace

bool FrameRenderer::IsSoftwareRenderer(const char* rendererName) {
    // An unknown name counts as a GPU, so ChooseSamples then picks 4.
    if (!rendererName) return false;
    for (const char* word : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
        if (std::strstr(rendererName, word)) return true;
    return false;
}

// Members are built in the order the header declares them: imgui_ must precede the painters, which
// take its fonts.
FrameRenderer::FrameRenderer(FontBake* bake)
    : imgui_(bake),
      text_(imgui_.fonts()),
      sprites_(imgui_.fonts()),
      ui_(std::make_unique<UiRenderer>(imgui_.fonts(), imgui_.sharedData(), imgui_.fontTexture())),
      skeletons_(std::make_unique<SkeletonEffectPainter>(text_, sprites_)),
      overlays_(std::make_unique<PlatformOverlays>(text_, sprites_)),
      multisample_(ChooseSamples()) {
    ok_ = scene_.ok() && imgui_.ok();
}

void FrameRenderer::Render(int width, int height, float realDeltaSeconds) {
    const bool multisampled = multisample_.Begin(width, height);
    scene_.Render(width, height);
    lastBuildCpuSeconds_ = scene_.lastBuildCpuSeconds();
    if (!imgui_.ok() || width <= 0 || height <= 0) {
        if (multisampled) multisample_.End();
        return;
    }
    const double buildFrom = ThreadCpuClock::Now();
    const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
    std::optional<ScreenProjector> projector;
    if (const engine::Camera* camera = engine::Camera::main) {
        if (camera->isActiveAndEnabled()) projector.emplace(*camera, screen);
    }
    ImDrawList& list = imgui_.BeginFrame(width, height, realDeltaSeconds);
    if (projector) particles_.Draw(list, scene_.particleEffects(), *projector, screen.y);
    ui_->Draw(list, screen, projector ? &*projector : nullptr);
    skeletons_->Draw(list, scene_.skeletons(), screen, projector ? &*projector : nullptr, engine::Time::unscaledTime());
    overlays_->Draw(list, screen);
    // Stops before EndFrame so that the GL work of submitting the list is not counted as build
    // time.
    lastBuildCpuSeconds_ += ThreadCpuClock::Now() - buildFrom;
    imgui_.EndFrame();
    if (multisampled) multisample_.End();
}

}  // namespace frontend
