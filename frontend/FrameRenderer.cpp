#include "frontend/FrameRenderer.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "frontend/ScreenProjector.h"

namespace frontend {

FrameRenderer::FrameRenderer()
    : text_(imgui_.fonts()),
      sprites_(imgui_.fonts()),
      ui_(std::make_unique<UiRenderer>(imgui_.fonts(), imgui_.sharedData(), imgui_.fontTexture())),
      skeletons_(std::make_unique<SkeletonEffectPainter>(text_, sprites_)),
      overlays_(std::make_unique<PlatformOverlays>(text_, sprites_)) {
    ok_ = scene_.ok() && imgui_.ok();
}

void FrameRenderer::Render(int width, int height, float realDeltaSeconds) {
    scene_.Render(width, height);
    if (!imgui_.ok() || width <= 0 || height <= 0) return;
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
    imgui_.EndFrame();
}

}  // namespace frontend
