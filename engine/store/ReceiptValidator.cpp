/*
 * Checks a receipt from the outside in: the outer JSON, the signature over the payload text, then
 * the payload's own fields. The first failed check ends the validation with its reason, and valid
 * is set only after the last one.
 */
#include "engine/store/ReceiptValidator.h"

#include <nlohmann/json.hpp>

#include "engine/store/HmacSha256.h"

namespace engine {

namespace {

bool ReadString(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

ReceiptValidation ReceiptValidator::Validate(std::string_view receipt) const {
    ReceiptValidation result;
    // Works on the shared result, so fields read before the failure are still returned with the
    // refusal.
    auto refuse = [&](std::string why) {
        result.valid = false;
        result.error = std::move(why);
        return result;
    };

    const nlohmann::json outer = nlohmann::json::parse(receipt, nullptr, false);
    if (outer.is_discarded() || !outer.is_object()) return refuse("the receipt is not a JSON object");
    std::string payloadText, signature;
    if (!ReadString(outer, "Store", result.fields.store) ||
        !ReadString(outer, "TransactionID", result.fields.transactionId) ||
        !ReadString(outer, "Payload", payloadText) || !ReadString(outer, "Signature", signature))
        return refuse("the receipt lacks Store, TransactionID, Payload or Signature");

    // The signature is computed over the payload text as received, before it is parsed, because
    // serialising it again could change the bytes.
    if (!HmacSha256::EqualConstantTime(signature, HmacSha256::ComputeHex(key_, payloadText)))
        return refuse("the signature does not match the payload");

    const nlohmann::json payload = nlohmann::json::parse(payloadText, nullptr, false);
    if (payload.is_discarded() || !payload.is_object()) return refuse("the payload is not a JSON object");
    std::string orderId;
    auto time = payload.find("purchaseTime");
    // The end test on time must come before it is dereferenced. A purchaseTime with a fraction is
    // refused too.
    if (!ReadString(payload, "orderId", orderId) ||
        !ReadString(payload, "productId", result.fields.productId) ||
        !ReadString(payload, "packageName", result.fields.packageName) || time == payload.end() ||
        !time->is_number_integer())
        return refuse("the payload lacks orderId, productId, packageName or purchaseTime");
    result.fields.purchaseTimeMillis = time->get<std::int64_t>();
    // TransactionID lies outside the signed text, so it is accepted only when it equals the signed
    // orderId.
    if (orderId != result.fields.transactionId)
        return refuse("the payload's order id differs from the receipt's");
    if (result.fields.productId.empty()) return refuse("the payload names no product");

    result.valid = true;
    return result;
}

}  // namespace engine
