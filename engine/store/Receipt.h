#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What a store receipt says about one purchase.
struct ReceiptFields {
    std::string store;          // "GooglePlay"
    std::string transactionId;  // the store's order id
    std::string packageName;    // the app's package
    std::string productId;
    std::int64_t purchaseTimeMillis = 0;  // ms since 1970-01-01 of the device clock
};

// The store's receipt of one purchase, as JSON:
//   {"Store": "...", "TransactionID": "...", "Payload": "<payload JSON text>", "Signature": "<hex>"}
// The signature is HMAC-SHA256 over the exact payload text with the store's receipt key, so any
// change to the payload (a different product, a replayed order id) breaks it.
class Receipt {
public:
    static std::string Create(const ReceiptFields& fields, std::string_view key);
    // The payload text a receipt of these fields carries.
    static std::string Payload(const ReceiptFields& fields);
};

}  // namespace engine
