#include "game/progression/MyButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

engine::Button* MyButton::GetButton() const {
    return GetComponent<engine::Button>();
}

void MyButton::SetInteractable(bool interactable) {
    if (engine::Button* button = GetButton()) button->interactable = interactable;
}

void MyButton::SetText(const std::string& newTxt) {
    if (!lvlText) return;
    if (auto* label = lvlText->GetComponent<engine::Text>()) label->text = newTxt;
}

void MyButton::ToggleButton(bool enable) {
    if (maxed) return;
    SetInteractable(enable);
}

void MyButton::ToggleMaxOutButton(bool isMaxed) {
    SetInteractable(!isMaxed);
    Show(text, !isMaxed);
    Show(maxText, isMaxed);
    maxed = isMaxed;
}

void MyButton::ToggleIsUnderRequirement(bool isUnderRequire) {
    if (isUnderRequire == isUnder || maxed) return;
    isUnder = isUnderRequire;
    Show(blur, isUnderRequire);
    if (lvlText) {
        lvlText->SetActive(isUnderRequire);
        Show(text, !isUnderRequire);
        SetInteractable(!isUnderRequire);
    }
}

void MyButton::ToggleIsUnderRequirement2(bool isUnderRequire) {
    if (!gameObject().activeSelf()) return;
    SetInteractable(!isUnderRequire);
}

void MyButton::ToggleForLater(bool later, const std::string& note) {
    forLater = later;
    Show(blur, later || isUnder);
    Show(title, !later);
    if (!laterText) return;
    if (auto* label = laterText->GetComponent<engine::Text>()) label->text = note;
    laterText->SetActive(later);
}

bool MyButton::IsEnable() const {
    // Own flag, not the hierarchy: a decoration button inside a closed popup still counts for
    // the HUD's notice mark.
    if (!gameObject().activeSelf()) return false;
    const engine::Button* button = GetButton();
    return button && button->interactable;
}

}  // namespace game
