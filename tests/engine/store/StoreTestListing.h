#pragma once

#include <string_view>

// What the store under test sells: a cheap pack and a dear one, priced in two currencies.
inline constexpr std::string_view kStoreTestListing = R"({
  "products": [
    {
      "id": "parkidle.gems.pouch",
      "type": "Consumable",
      "title": "Pouch of Gems",
      "description": "A small pouch of gems.",
      "prices": { "USD": "0.99", "VND": "25000" }
    },
    {
      "id": "parkidle.gems.vault",
      "type": "Consumable",
      "title": "Vault of Gems",
      "description": "A vault of gems.",
      "prices": { "USD": "99.99", "VND": "2399000" }
    }
  ]
})";
