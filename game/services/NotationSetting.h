#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/economy/NumberNotation.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace game {

// The settings panel's choice of number notation. Takes the stored choice when the park scene
// wakes, steps to the next notation on each press of its button, stores the choice and rewrites
// every amount on show at once (wallet, panels, incomes, an open welcome back). The save file
// is not touched: only the way amounts are written changes.
//
// Sits on an object that is active from the start, so the stored choice is in place before the
// first amount is written; `button` is the settings panel's "NotationToggle".
class NotationSetting : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Text> caption;  // "LETTERS 12.3K", "SCIENTIFIC 1.23e4", ...

    void Awake() override;
    void OnToggle();
    void Choose(NumberNotation::Style style);
    // The caption of a style: its name and a sample amount written in it.
    static std::string CaptionOf(NumberNotation::Style style);
    // Rewrites every amount the player sees in the current notation.
    static void RefreshShownAmounts();
};

}  // namespace game
