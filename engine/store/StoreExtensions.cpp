/*
 * Forwards the store name and receipt checks to the PhoneStore, which holds the data behind both.
 */
#include "engine/store/StoreExtensions.h"

#include "engine/store/PhoneStore.h"

namespace engine {

const std::string& StoreExtensions::storeName() const {
    return store_.storeName();
}

ReceiptValidation StoreExtensions::ValidateReceipt(std::string_view receipt) const {
    return store_.ValidateReceipt(receipt);
}

}  // namespace engine
