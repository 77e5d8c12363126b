#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades, locks or lets touches through a whole widget subtree at once (popups fade in with it,
// a locked panel ignores presses). Groups multiply down the hierarchy unless a group ignores
// the groups above it.
class CanvasGroup final : public Component {
public:
    float alpha = 1.0f;              // 0 (invisible) to 1, multiplies every widget's alpha below
    bool interactable = true;        // false: buttons, sliders and toggles below cannot be used
    bool blocksRaycasts = true;      // false: touches pass through every widget below
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `object` and above it.
    static float AlphaOf(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
