#pragma once

#include <string>

#include "engine/store/Decimal.h"
#include "engine/store/ProductType.h"

namespace engine {

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

// What the store says about a product in the player's region.
struct ProductMetadata {
    Decimal localizedPrice;            // in isoCurrencyCode
    std::string localizedPriceString;  // "$0.99"
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;  // "USD"
};

// A product as the store lists it once purchasing is initialised. The transaction fields hold
// the newest purchase delivered to the game.
class Product {
public:
    Product(ProductDefinition definition, ProductMetadata metadata, bool availableToPurchase)
        : definition_(std::move(definition)),
          metadata_(std::move(metadata)),
          available_(availableToPurchase) {}

    const ProductDefinition& definition() const { return definition_; }
    const ProductMetadata& metadata() const { return metadata_; }
    const std::string& id() const { return definition_.id; }
    bool availableToPurchase() const { return available_; }
    const std::string& transactionID() const { return transactionId_; }
    const std::string& receipt() const { return receipt_; }
    bool hasReceipt() const { return !receipt_.empty(); }

private:
    friend class PhoneStore;

    ProductDefinition definition_;
    ProductMetadata metadata_;
    bool available_;
    std::string transactionId_;
    std::string receipt_;
};

}  // namespace engine
