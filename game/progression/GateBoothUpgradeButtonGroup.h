#pragma once

#include <string>

namespace engine {
class Button;
class GameObject;
class Text;
}

namespace game {

class MyButton;

// The upgrade buttons of one gate booth.
struct GateBoothUpgradeButtonGroup {
    std::string name;                            // a label for the scene
    MyButton* sub1UpgradeBttn = nullptr;         // service time
    MyButton* sub2UpgradeBttn = nullptr;         // ticket price
    MyButton* evolveBttn = nullptr;              // booth evolve
    engine::Button* upgradeIndicator = nullptr;  // its object is the booth's upgrade-available mark
    // Shown instead of the booth's ticket price while the booth is not built, saying at which
    // booth line level it opens: its upgrades can be bought ahead and count from then on.
    engine::Text* closedNotice = nullptr;
    engine::GameObject* ticketPriceRow = nullptr;  // the ticket price with its caption
};

}  // namespace game
