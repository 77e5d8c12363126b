#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Product;
}

namespace game {

// The shop popup. The in-app purchase manager fills its gem packs with the store's prices and
// listens to its purchase requests; the categories, items and their actions grow with the HUD
// work.
class InAppPuchasePopup : public engine::Component {
public:
    using Callback = std::function<void()>;

    // Raised when the player asks to buy a gem pack: (price, value, onComplete, onSuccess).
    // onComplete runs when the purchase ends whatever its outcome, onSuccess only when it went
    // through (after onComplete).
    engine::Event<double, double, Callback, Callback> onRubyPurchase;

    // Copies the store price of `product` into gem pack number `order`.
    void setUpRubyPurchase(engine::Product& product, int order);
    void initPopup();
};

}  // namespace game
