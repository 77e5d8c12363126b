/*
 * Shows short notices on an overlay canvas that is made on first use and then shared.
 */
#include "game/services/AdsHelper.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace game {

void AdsHelper::ShowAdLoading() {
    // The Ref reads as empty once the overlay has been destroyed, so the next notice builds a new
    // one.
    if (!canvasGO) {
        engine::GameObject& overlay = engine::GameObject::Create("PopUpAdsLoadingCanvas");
        auto& canvas = overlay.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
        canvas.sortingOrder = overlaySortingOrder;
        auto& scaler = overlay.AddComponent<engine::CanvasScaler>();
        scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080.0f, 1920.0f};
        scaler.screenMatchMode = engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
        // 1 matches by height alone.
        scaler.matchWidthOrHeight = 1.0f;
        canvasGO = &overlay;
    }
    if (!loadingAdTemplate) return;
    engine::GameObject& notice = *loadingAdTemplate.Instantiate(canvasGO.get());
    engine::Ref<engine::GameObject> shown(&notice);
    // Each call has its own notice and timer, so quick calls overlap and each notice lasts its own
    // 1.2 s.
    Invoke("HideAdLoading", kNoticeSeconds, [shown] {
        if (shown) engine::GameObject::Destroy(shown.get());
    });
}

void AdsHelper::OnDestroy() {
    // The overlay is a separate root, so it would outlive the helper otherwise.
    if (canvasGO) engine::GameObject::Destroy(canvasGO.get());
}

}  // namespace game
