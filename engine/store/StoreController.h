#pragma once

#include <string_view>

#include "engine/store/ProductCollection.h"

namespace engine {

class PhoneStore;

// The game's handle on initialised purchasing: the products and the purchases.
class StoreController {
public:
    explicit StoreController(PhoneStore& store) : store_(store) {}

    const ProductCollection& products() const;
    // Opens the purchase of a product of products(); the outcome reaches the listener later.
    void InitiatePurchase(Product* product);
    void InitiatePurchase(std::string_view productId);
    // Consumes a purchase the listener answered with Pending.
    void ConfirmPendingPurchase(Product* product);

private:
    PhoneStore& store_;
};

}  // namespace engine
