#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

// The base of the controls a player can use (Button, Slider, Toggle): whether it can be used,
// and the tint its target graphic gets for its state.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    // Whether the control reacts; a control that does not still catches the touches on it.
    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    // The graphic that shows the state; the Graphic on the same object when left unset.
    Ref<Graphic> targetGraphic;

    // `interactable` and every CanvasGroup above allows interaction.
    bool IsInteractable() const;
    bool IsPressed() const { return pointerDown_; }
    SelectionState currentSelectionState() const;
    // The tint for the current state (white without a colour tint transition).
    Color currentTintColor() const;

    void Awake() override;
    void Start() override;  // the graphic may have been added after the control
    void OnDisable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    bool pointerDown_ = false;
};

}  // namespace engine
