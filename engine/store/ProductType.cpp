/*
 * Converts product types to and from their names; parsing compares against ProductTypeName, so
 * both directions share one spelling.
 */
#include "engine/store/ProductType.h"

namespace engine {

const char* ProductTypeName(ProductType type) {
    switch (type) {
        case ProductType::Consumable:
            return "Consumable";
        case ProductType::NonConsumable:
            return "NonConsumable";
        case ProductType::Subscription:
            return "Subscription";
    }
    return "Unknown";
}

std::optional<ProductType> ParseProductType(std::string_view name) {
    // The match is exact and case-sensitive: "consumable" gives nullopt.
    for (ProductType type : {ProductType::Consumable, ProductType::NonConsumable, ProductType::Subscription})
        if (name == ProductTypeName(type)) return type;
    return std::nullopt;
}

}  // namespace engine
