#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;

// An on/off switch that flips when tapped.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    // Raised with the new state whenever it changes (taps and SetIsOn alike).
    Event<Toggle, bool> onValueChanged;
    // The check mark: shown while on (its rendererAlpha is 1), hidden while off (0).
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }  // default true
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnEnable() override;
    void Start() override;  // the check mark may have been set after the toggle was added
    void OnPointerClick(PointerEventData& eventData) override;

private:
    void Set(bool on, bool notify);
    void PlayEffect();

    bool isOn_ = true;
};

}  // namespace engine
