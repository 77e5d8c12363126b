#pragma once

#include <string>

namespace engine {
class Button;
}

namespace game {

class MyButton;

// The upgrade buttons of one food area's panel.
struct AreaUpgradebttnGroup {
    std::string name;
    MyButton* main1UpgradeBttn = nullptr;  // food price
    MyButton* main2UpgradeBttn = nullptr;  // cooking time
    MyButton* main3UpgradeBttn = nullptr;  // stall level
    MyButton* sub1UpgradeBttn = nullptr;   // customer speed
    MyButton* sub2UpgradeBttn = nullptr;   // queue size
    MyButton* decor1UpgradeBttn = nullptr;
    MyButton* decor2UpgradeBttn = nullptr;
    MyButton* decor3UpgradeBttn = nullptr;
    MyButton* decor4UpgradeBttn = nullptr;
    engine::Button* upgradeIndicator = nullptr;  // its object is the area's upgrade-available mark
};

}  // namespace game
