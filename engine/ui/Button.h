#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its click handlers when pressed and released on it.
class Button final : public Selectable, public IPointerClickHandler {
public:
    // The click handlers.
    Event<Button> onClick;

    // Runs the click handlers as a tap would: only while active and interactable.
    void Press();
    // Runs the click handlers whatever the button's state: for a popup that closes on its own
    // the way its close button closes it.
    void Click() { onClick.Invoke(); }

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
