#pragma once

#include <functional>
#include <string>

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

// One item of the shop, filled in by the scene. Items are bound once, by the shop's
// initPopup; the button's handler refers to the item, so the lists must not grow or move
// after that (the scene builds them whole before the game starts).
struct PuschaseItem {
    using Callback = std::function<void()>;

    // Free: not read. Ruby: the store price. TimeWarp and Booster: the cost in gems.
    double price = 0;
    // Free item 0, TimeWarp and Booster: minutes of boost. Free item 1 and Ruby: gems granted.
    double value = 0;
    engine::Image* icon = nullptr;
    engine::Button* button = nullptr;   // buy button
    engine::Text* priceDisplay = nullptr;
    engine::Text* valueDisplay = nullptr;
    Callback onClick;                   // the item's action
    std::string localPriceStr;          // the store's price text; empty until the store gives one

    // Keeps `action` (when there is one) as the item's action, and has the button run the
    // item's action when pressed.
    void setOnClickAction(Callback action);
    // Keeps the store's price text unless it is empty.
    void setLocalPriceStr(const std::string& value);
};

}  // namespace game
