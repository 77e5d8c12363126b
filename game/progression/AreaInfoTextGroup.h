#pragma once

#include <string>

namespace engine {
class Text;
}

namespace game {

// The level, bonus and profit texts of one food area's panel.
struct AreaInfoTextGroup {
    std::string name;
    engine::Text* mainUpgrade1LvlText = nullptr;
    engine::Text* mainUpgrade2LvlText = nullptr;
    engine::Text* mainUpgrade3LvlText = nullptr;
    engine::Text* decor1BonusText = nullptr;
    engine::Text* decor2BonusText = nullptr;
    engine::Text* decor3BonusText = nullptr;
    engine::Text* decor4BonusText = nullptr;
    engine::Text* profitPerSecText = nullptr;
    engine::Text* profitPerSecText2 = nullptr;
};

}  // namespace game
