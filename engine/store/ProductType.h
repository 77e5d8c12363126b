#pragma once

#include <optional>
#include <string_view>

namespace engine {

// How a store product is bought: consumables (the game's gem packs) can be bought again once the
// game has confirmed the last purchase as consumed.
enum class ProductType { Consumable, NonConsumable, Subscription };

const char* ProductTypeName(ProductType type);
// "Consumable", "NonConsumable", "Subscription"; empty for anything else.
std::optional<ProductType> ParseProductType(std::string_view name);

}  // namespace engine
