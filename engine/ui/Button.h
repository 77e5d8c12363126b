#pragma once

#include "engine/core/Event.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A control that runs its click handlers when pressed and released on it.
class Button final : public Selectable, public IPointerClickHandler {
public:
    // The click handlers. Game code may also raise them itself (a popup closing on its own).
    Event<> onClick;

    // Runs the click handlers as a tap would: only while active and interactable.
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
