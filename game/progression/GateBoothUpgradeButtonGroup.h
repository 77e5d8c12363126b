#pragma once

#include <string>

namespace engine {
class Button;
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
};

}  // namespace game
