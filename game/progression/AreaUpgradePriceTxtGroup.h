/*
 * Holds the labels that AreaUIPrice::UpdateArealUI fills; a pointer left null is skipped there.
 */
#pragma once

#include <string>

namespace engine {
class Text;
}

namespace game {

// The next-level price texts of one food area's panel.
struct AreaUpgradePriceTxtGroup {
    std::string name;
    // food price
    engine::Text* main1UpgradePriceText = nullptr;
    // cooking speed
    engine::Text* main2UpgradePriceText = nullptr;
    // stall level
    engine::Text* main3UpgradePriceText = nullptr;
    // customer speed
    engine::Text* sub1UpgradePriceText = nullptr;
    // queue size
    engine::Text* sub2UpgradePriceText = nullptr;
    engine::Text* decor1UpgradePriceText = nullptr;
    engine::Text* decor2UpgradePriceText = nullptr;
    engine::Text* decor3UpgradePriceText = nullptr;
    engine::Text* decor4UpgradePriceText = nullptr;
};

}  // namespace game
