#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "game/economy/IdleNumber.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace game {

// An upgrade button with three looks: normal (its price label), maximum (the maximum label,
// never pressable) and locked by a player-level requirement (requirement label and a dimming
// overlay). The panels switch the looks; the managers set the maximum. A button of something
// not built yet (a booth the booth line opens later) can also wear the "for later" look: the
// dimming overlay and a note in place of its title, while it stays buyable.
//
// A maximum wins over every later refresh: while `maxed`, ToggleButton and
// ToggleIsUnderRequirement leave the button alone.
//
// A tap on a button the wallet cannot pay yet answers too: the button shakes and says how much
// is missing ("need 1.2K more") for a moment.
class MyButton : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    static constexpr float kShortfallSeconds = 1.5f;  // the "need … more" line stays this long
    static constexpr float kShakeSeconds = 0.35f;
    static constexpr float kShakePixels = 14.0f;

    engine::GameObject* text = nullptr;     // normal label: shown when neither maxed nor locked
    // The part of `text` the maximum replaces (the price); null: the whole normal label.
    engine::GameObject* priceText = nullptr;
    engine::GameObject* maxText = nullptr;  // label shown at the maximum
    engine::Text* shortfallText = nullptr;  // "need … more", shown after a tap the wallet cannot pay
    std::optional<IdleNumber> price;        // of the next purchase, as the panel last offered it
    engine::GameObject* lvlText = nullptr;  // requirement label (holds a Text), shown while locked
    engine::GameObject* blur = nullptr;     // dimming overlay shown while locked; optional
    engine::GameObject* laterText = nullptr;  // "for later" note (holds a Text); optional
    engine::GameObject* title = nullptr;      // the title the note stands in for; optional
    bool maxed = false;                     // the upgrade is at its maximum
    bool isUnder = false;                   // locked by a player-level requirement
    bool forLater = false;                  // wears the "for later" look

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
    // Switches the "for later" look with its note ("OPENS AT LINE 15"); the button stays as
    // pressable as its price allows.
    void ToggleForLater(bool later, const std::string& note);
    // The button's object is shown and the button can be pressed.
    bool IsEnable() const;
    // Pressable exactly when the wallet can pay `nextPrice` (unless maxed); keeps the price for
    // the shortfall line.
    void Offer(const std::optional<IdleNumber>& nextPrice);
    // The text of the shortfall line for a wallet holding `gold`: "need 1.2K more".
    static std::string ShortfallText(const IdleNumber& price, const IdleNumber& gold);

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerClick(engine::PointerEventData& data) override;

private:
    void SetInteractable(bool interactable);
    void ShowShortfall();

    bool refusedAtPress_ = false;  // the press found the button grey for want of gold
    float shakeBaseX_ = 0.0f;
    bool shaking_ = false;
};

}  // namespace game
