#pragma once

#include <string>
#include <string_view>

#include "engine/store/Receipt.h"

namespace engine {

// The outcome of checking one receipt.
struct ReceiptValidation {
    bool valid = false;
    std::string error;     // why it was refused; empty when valid
    ReceiptFields fields;  // what the receipt says (filled as far as it could be read)
};

// Checks store receipts against the receipt key: the signature must match the payload, and the
// payload must agree with the receipt around it. The key stays inside; it is never printed.
class ReceiptValidator {
public:
    explicit ReceiptValidator(std::string key) : key_(std::move(key)) {}

    ReceiptValidation Validate(std::string_view receipt) const;

private:
    std::string key_;
};

}  // namespace engine
