#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace game {

// An upgrade button with three looks: normal (its price label), maximum (the maximum label,
// never pressable) and locked by a player-level requirement (requirement label and a dimming
// overlay). The panels switch the looks; the managers set the maximum.
//
// A maximum wins over every later refresh: while `maxed`, ToggleButton and
// ToggleIsUnderRequirement leave the button alone.
class MyButton : public engine::Component {
public:
    engine::GameObject* text = nullptr;     // normal label: shown when neither maxed nor locked
    engine::GameObject* maxText = nullptr;  // label shown at the maximum
    engine::GameObject* lvlText = nullptr;  // requirement label (holds a Text), shown while locked
    engine::GameObject* blur = nullptr;     // dimming overlay shown while locked; optional
    bool maxed = false;                     // the upgrade is at its maximum
    bool isUnder = false;                   // locked by a player-level requirement

    // The engine button on the same object; null when the object has none.
    engine::Button* GetButton() const;
    // Writes `newTxt` into the requirement label.
    void SetText(const std::string& newTxt);
    // Pressable or not, unless maxed.
    void ToggleButton(bool enable);
    void ToggleMaxOutButton(bool isMaxed);
    // Switches the locked look, once per change; a maxed button keeps its look.
    void ToggleIsUnderRequirement(bool isUnderRequire);
    // Pressable exactly when not under the requirement; a hidden button is left alone. Ignores
    // `maxed` (the booth evolve buttons use it).
    void ToggleIsUnderRequirement2(bool isUnderRequire);
    // The button's object is shown and the button can be pressed.
    bool IsEnable() const;

private:
    void SetInteractable(bool interactable);
};

}  // namespace game
