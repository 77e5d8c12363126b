/*
 * Tracks whether a widget is pressed and derives its state and tint from that on request. Nothing
 * is cached except the press flag, so a change to `interactable` or to a canvas group shows at the
 * next query.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(gameObject()); }

Selectable::SelectionState Selectable::currentSelectionState() const {
    // Tested before the press, so a widget disabled while held down looks disabled at once.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_) return SelectionState::Pressed;
    return SelectionState::Normal;
}

Color Selectable::currentTintColor() const {
    if (transition != Transition::ColorTint) return Color::white();
    Color tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Normal: tint = colors.normalColor; break;
        case SelectionState::Highlighted: tint = colors.highlightedColor; break;
        case SelectionState::Pressed: tint = colors.pressedColor; break;
        case SelectionState::Selected: tint = colors.selectedColor; break;
        case SelectionState::Disabled: tint = colors.disabledColor; break;
    }
    return (tint * colors.colorMultiplier).Clamped();
}

void Selectable::Awake() {
    RectTransform::Of(gameObject());
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

void Selectable::Start() {
    // A second try, for a Graphic added to the object after Awake ran.
    if (!targetGraphic) targetGraphic = gameObject().GetComponent<Graphic>();
}

// Forgets a held press, so the widget is not still pressed when enabled again.
void Selectable::OnDisable() { pointerDown_ = false; }

void Selectable::OnPointerDown(PointerEventData&) { pointerDown_ = true; }

void Selectable::OnPointerUp(PointerEventData&) { pointerDown_ = false; }

}  // namespace engine
