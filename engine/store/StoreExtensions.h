#pragma once

#include <string>
#include <string_view>

#include "engine/store/ReceiptValidator.h"

namespace engine {

class PhoneStore;

// Store-specific extras handed over with the controller: the store's name and a check of its
// receipts (the key stays with the store).
class StoreExtensions {
public:
    explicit StoreExtensions(PhoneStore& store) : store_(store) {}

    const std::string& storeName() const;
    ReceiptValidation ValidateReceipt(std::string_view receipt) const;

private:
    PhoneStore& store_;
};

}  // namespace engine
