/*
 * Sizes a rectangle once: waking finds it on the same object, and the first frame applies the
 * fixed size or, if that is unset, a share of the root canvas.
 */
#include "game/hud/UISizeAdjustment.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

void UISizeAdjustment::Awake() { ET = GetComponent<engine::RectTransform>(); }

void UISizeAdjustment::Start() {
    if (!ET) return;
    const glm::vec2 current = ET->rect().size();
    // Squared length, so a nearly zero pair counts as unset. One fixed component disables the
    // percentages on both axes: {300, 0} gives width 300 and keeps the current height.
    if (glm::dot(widthHeight, widthHeight) >= 1e-10f) {
        ET->SetSize({widthHeight.x != 0.0f ? widthHeight.x : current.x,
                     widthHeight.y != 0.0f ? widthHeight.y : current.y});
        return;
    }
    if (glm::dot(screenPercentage, screenPercentage) < 1e-10f) return;
    engine::Canvas* root = ET->rootCanvas();
    engine::RectTransform* rootRect = root ? root->GetComponent<engine::RectTransform>() : nullptr;
    if (!rootRect) return;
    const glm::vec2 full = rootRect->rect().size();
    ET->SetSize({screenPercentage.x != 0.0f ? full.x * screenPercentage.x / 100.0f : current.x,
                 screenPercentage.y != 0.0f ? full.y * screenPercentage.y / 100.0f : current.y});
}

}  // namespace game
