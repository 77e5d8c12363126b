/*
 * Maps each start-up failure reason to fixed text.
 */
#include "engine/store/InitializationFailureReason.h"

namespace engine {

const char* InitializationFailureReasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // when a new enumerator is not handled.
    return "Unknown";
}

}  // namespace engine
