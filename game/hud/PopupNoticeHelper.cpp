/*
 * Shows timed text notices on an overlay canvas that is built at the first notice and reused by
 * later ones. Each notice schedules its own removal, so several can be up together, and the canvas
 * is destroyed with the helper.
 */
#include "game/hud/PopupNoticeHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"

namespace game {

void PopupNoticeHelper::CreateCanvas() {
    engine::Canvas& canvas = engine::DefaultControls::CreateCanvas(kCanvasName, kCanvasSortingOrder);
    canvas.renderMode = engine::RenderMode::ScreenSpaceOverlay;
    if (auto* scaler = canvas.GetComponent<engine::CanvasScaler>()) {
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1080.0f, 1920.0f};
        scaler->matchWidthOrHeight = 1.0f;
    }
    canvasGO = &canvas.gameObject();
}

void PopupNoticeHelper::ShowAdLoading(const std::string& content) {
    if (!noticeTemplate) {
        engine::Log::Warning("PopupNoticeHelper: no notice template for \"" + content + "\"");
        return;
    }
    // canvasGO is a Ref, so a canvas that has been destroyed tests as empty here and is built
    // anew.
    if (!canvasGO) CreateCanvas();
    engine::GameObject& notice = noticeTemplate(*canvasGO);
    if (engine::Text* text = notice.GetComponentInChildren<engine::Text>(true)) text->text = content;
    // The notice can be gone before its time is up, for instance with its canvas, so the delayed
    // call holds a Ref and tests it before destroying.
    engine::Ref<engine::GameObject> copy(&notice);
    Invoke("DestroyNotice", kNoticeSeconds, [copy] {
        if (copy) engine::GameObject::Destroy(copy.get());
    });
}

void PopupNoticeHelper::OnDestroy() {
    if (canvasGO) engine::GameObject::Destroy(canvasGO.get());
    canvasGO.reset();
}

}  // namespace game
