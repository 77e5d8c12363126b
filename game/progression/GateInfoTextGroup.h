#pragma once

namespace engine {
class Text;
}

namespace game {

// The level, price, bonus and profit texts of the gate panel.
struct GateInfoTextGroup {
    engine::Text* mainUpgrade1LvlText = nullptr;
    engine::Text* mainUpgrade2LvlText = nullptr;
    engine::Text* mainUpgrade3LvlText = nullptr;
    engine::Text* booth1PriceText = nullptr;  // current base ticket price of booth 0
    engine::Text* booth2PriceText = nullptr;
    engine::Text* booth3PriceText = nullptr;
    engine::Text* decor1BonusText = nullptr;
    engine::Text* decor2BonusText = nullptr;
    engine::Text* decor3BonusText = nullptr;
    engine::Text* profitPerSecText = nullptr;
    engine::Text* profitPerSecText2 = nullptr;
};

}  // namespace game
