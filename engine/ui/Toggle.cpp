/*
 * Holds an on/off state and shows it through the check mark's alpha; taps and setters meet in Set,
 * which ignores repeats, updates the mark and then notifies.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::Set(bool on, bool notify) {
    if (isOn_ == on) return;
    isOn_ = on;
    PlayEffect();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::PlayEffect() {
    // Only the alpha changes, so the graphic stays enabled while off.
    if (Graphic* g = graphic.get()) g->rendererAlpha = isOn_ ? 1.0f : 0.0f;
}

void Toggle::Awake() {
    Selectable::Awake();
    PlayEffect();
}

void Toggle::OnEnable() { PlayEffect(); }

void Toggle::Start() {
    Selectable::Start();
    PlayEffect();
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

}  // namespace engine
