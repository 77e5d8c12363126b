#pragma once

#include <array>

#include "game/progression/GateBoothUpgradeButtonGroup.h"

namespace game {

class MyButton;

// The upgrade buttons of the gate panel.
struct GateUpgradeButtonGroup {
    MyButton* main1UpgradeBttn = nullptr;                                      // vehicle frequency
    MyButton* main2UpgradeBttn = nullptr;                                      // vehicle size
    MyButton* main3UpgradeBttn = nullptr;                                      // booth line
    std::array<GateBoothUpgradeButtonGroup, 3> GateBoothUpgradeBttnGroupList;  // booths 0, 1, 2
    MyButton* decor1UpgradeBttn = nullptr;
    MyButton* decor2UpgradeBttn = nullptr;
    MyButton* decor3UpgradeBttn = nullptr;
};

}  // namespace game
