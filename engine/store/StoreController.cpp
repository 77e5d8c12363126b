/*
 * Passes the game's product and purchase calls on to the PhoneStore it refers to, holding no state
 * of its own.
 */
#include "engine/store/StoreController.h"

#include "engine/core/Log.h"
#include "engine/store/PhoneStore.h"

namespace engine {

const ProductCollection& StoreController::products() const {
    return store_.products();
}

void StoreController::InitiatePurchase(Product* product) {
    store_.InitiatePurchase(product);
}

// An unknown id ends here with a warning and never reaches the store.
void StoreController::InitiatePurchase(std::string_view productId) {
    Product* product = store_.products().WithID(productId);
    if (!product) {
        Log::Warning("Store: no product " + std::string(productId) + " to purchase");
        return;
    }
    store_.InitiatePurchase(product);
}

void StoreController::ConfirmPendingPurchase(Product* product) {
    store_.ConfirmPendingPurchase(product);
}

}  // namespace engine
