/*
 * Holds non-owning pointers to the gate panel's price labels, laid out like GateUpgradeButtonGroup
 * so that a button and its price text sit under matching names and booth indices.
 */
#pragma once

#include <array>

#include "game/progression/GateBoothUpgradePriceTxtGroup.h"

namespace engine {
class Text;
}

namespace game {

// The next-level price texts of the gate panel.
struct GateUpgradePriceTxtGroup {
    engine::Text* main1UpgradePriceText = nullptr;
    engine::Text* main2UpgradePriceText = nullptr;
    engine::Text* main3UpgradePriceText = nullptr;
    std::array<GateBoothUpgradePriceTxtGroup, 3> GateBoothUpgradePriceTextGroupList;  // booths 0, 1, 2
    engine::Text* decor1UpgradePriceText = nullptr;
    engine::Text* decor2UpgradePriceText = nullptr;
    engine::Text* decor3UpgradePriceText = nullptr;
};

}  // namespace game
