#pragma once

#include <string>

namespace engine {

// Why a purchase did not go through.
enum class PurchaseFailureReason {
    PurchasingUnavailable,    // purchasing is not initialised or turned off on the device
    ExistingPurchasePending,  // another purchase is under way
    ProductUnavailable,       // the product is not sold in this store
    SignatureInvalid,         // the store's receipt failed its signature check
    UserCancelled,            // the player cancelled the purchase dialog
    PaymentDeclined,          // the payment provider refused the payment
    DuplicateTransaction,     // an earlier purchase of the product is not consumed yet
    Unknown,
};

// The enumerator's name: "UserCancelled", ...
const char* PurchaseFailureReasonName(PurchaseFailureReason reason);

// A failure as the store describes it.
struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

}  // namespace engine
