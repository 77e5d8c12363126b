#pragma once

namespace engine {

// Why purchasing could not start.
enum class InitializationFailureReason {
    PurchasingUnavailable,  // online services not started, or purchasing turned off on the device
    NoProductsAvailable,    // none of the configured products is sold in the store
    AppNotKnown,            // the store does not know this app
};

// The enumerator's name: "NoProductsAvailable", ...
const char* InitializationFailureReasonName(InitializationFailureReason reason);

}  // namespace engine
