#pragma once

#include <optional>
#include <string>

#include "engine/store/InitializationFailureReason.h"
#include "engine/store/Product.h"
#include "engine/store/PurchaseFailureReason.h"

namespace engine {

class StoreController;
class StoreExtensions;

// What the game answers when the store delivers a purchase: Complete consumes it at once;
// Pending keeps it on the device, delivered again at every start, until ConfirmPendingPurchase.
enum class PurchaseProcessingResult { Complete, Pending };

struct PurchaseEventArgs {
    Product& purchasedProduct;
};

// The game's side of the store. Every call comes on the main thread at the start of a frame.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;

    virtual void OnInitialized(StoreController& controller, StoreExtensions& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason,
                                    const std::optional<std::string>& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) = 0;
    virtual void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) = 0;
    // The store reports failures through this one; by default it passes on the reason alone.
    virtual void OnPurchaseFailed(Product& product, const PurchaseFailureDescription& description) {
        OnPurchaseFailed(product, description.reason);
    }
};

}  // namespace engine
