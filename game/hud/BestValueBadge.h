#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/insight/UpgradeAdvisor.h"

namespace engine {
class GameObject;
}

namespace game {

class GateManager;
class MyButton;

// The "BEST" mark on the upgrade the advice names (UpgradeAdvisor::Advise over the park's flow
// model): the upgrade to buy now, or, when saving up pays better, the one to save for. When that
// upgrade sits on another zone's panel, the zone's tab carries the mark, so the player knows
// where to go. It hides when no upgrade adds income, and while the tabs are hidden.
//
// The options come from ParkInsight, which runs the model after every purchase, level-up, opened
// area or boost and otherwise at most every few seconds of real time; each frame only compares
// the wallet with their prices. Sits on an object that stays active; `badge` is the mark itself, made a child of the chosen
// button (or tab) so it shows and hides with it.
class BestValueBadge : public engine::Component {
public:
    engine::GameObject* badge = nullptr;
    GateManager* gateManager = nullptr;

    void Update() override;
    // Reads the advice now and moves the mark.
    void Refresh();
    // The upgrade button the advice names, or null.
    MyButton* Carrier() const { return carrier_.get(); }
    // Where the mark shows: the button or a zone's tab; null when hidden.
    engine::GameObject* Holder() const;
    // The upgrade the mark stands for, and whether it can be bought now.
    const std::optional<UpgradeChoice>& Choice() const { return choice_; }
    bool ChoiceAffordable() const { return affordable_; }

private:
    std::optional<UpgradeChoice> choice_;
    bool affordable_ = false;
    engine::Ref<MyButton> carrier_;
    engine::Ref<engine::GameObject> holder_;
};

}  // namespace game
