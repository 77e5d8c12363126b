#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
}

namespace game {

class AreaManager;
class GateManager;
class MyButton;

// The "BEST" mark on the upgrade button that buys the most park income per gold among those the
// player can afford now (the panels' own income figures; ties go to the cheaper upgrade). It
// moves from button to button as the wallet, the upgrade levels and the player level change,
// and hides when nothing affordable adds income.
//
// Sits on an object that stays active; `badge` is the mark itself, made a child of the chosen
// button so it shows and hides with that button's panel.
class BestValueBadge : public engine::Component {
public:
    engine::GameObject* badge = nullptr;
    GateManager* gateManager = nullptr;
    std::vector<AreaManager*> areaManagerList;  // by area id

    void Update() override;
    // Works the choice out again now and moves the mark.
    void Refresh();
    // The button that carries the mark, or null.
    MyButton* Carrier() const { return carrier_.get(); }

private:
    // Everything the choice depends on, to refresh only when one of them changed.
    struct Inputs {
        double gold = -1.0;
        long long levels = -1;
        int playerLevel = -1;
        int openAreas = -1;
        bool operator==(const Inputs&) const = default;
    };
    Inputs Read() const;

    Inputs last_;
    engine::Ref<MyButton> carrier_;
};

}  // namespace game
