/*
 * Builds a signed receipt by serialising the payload first, then signing that text and wrapping
 * both in an outer JSON object.
 */
#include "engine/store/Receipt.h"

#include <nlohmann/json.hpp>

#include "engine/store/HmacSha256.h"

namespace engine {

std::string Receipt::Payload(const ReceiptFields& fields) {
    nlohmann::ordered_json payload;
    payload["orderId"] = fields.transactionId;
    payload["packageName"] = fields.packageName;
    payload["productId"] = fields.productId;
    payload["purchaseTime"] = fields.purchaseTimeMillis;
    payload["purchaseState"] = 0;
    payload["quantity"] = 1;
    return payload.dump();
}

std::string Receipt::Create(const ReceiptFields& fields, std::string_view key) {
    const std::string payload = Payload(fields);
    nlohmann::ordered_json receipt;
    receipt["Store"] = fields.store;
    receipt["TransactionID"] = fields.transactionId;
    // Stored as a string, not a nested object, so that parsing the receipt gives back exactly the
    // bytes that were signed.
    receipt["Payload"] = payload;
    receipt["Signature"] = HmacSha256::ComputeHex(key, payload);
    return receipt.dump();
}

}  // namespace engine
