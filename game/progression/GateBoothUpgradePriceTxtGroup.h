#pragma once

#include <string>

namespace engine {
class Text;
}

namespace game {

// The next-level price texts of one gate booth.
struct GateBoothUpgradePriceTxtGroup {
    std::string name;
    engine::Text* sub1UpgradePriceText = nullptr;  // service time
    engine::Text* sub2UpgradePriceText = nullptr;  // ticket price
};

}  // namespace game
