/*
 * Holds the gem-pack catalogue as one JSON text built into the program and hands it out as a view
 * without copying.
 */
#include "game/services/DefaultProductCatalog.h"

namespace game {

// The view points at static storage, so it stays valid for the whole run.
std::string_view DefaultProductCatalog::Json() {
    // A raw string: line breaks and quotes count as written, and a closing parenthesis followed by
    // a quote would end it early. Prices rise from pack to pack in every currency listed, with no
    // two equal; IAPManager finds products by price and ranks them by it, so a new pack needs a
    // price of its own in each currency.
    static constexpr std::string_view kJson = R"({
  "products": [
    {
      "id": "parkidle.gems.pouch",
      "type": "Consumable",
      "title": "Pouch of Gems",
      "description": "A small pouch of gems.",
      "prices": { "USD": "0.99", "EUR": "0.99", "GBP": "0.89", "JPY": "160", "VND": "25000" }
    },
    {
      "id": "parkidle.gems.bag",
      "type": "Consumable",
      "title": "Bag of Gems",
      "description": "A bag full of gems.",
      "prices": { "USD": "4.99", "EUR": "5.49", "GBP": "4.49", "JPY": "800", "VND": "119000" }
    },
    {
      "id": "parkidle.gems.sack",
      "type": "Consumable",
      "title": "Sack of Gems",
      "description": "A heavy sack of gems.",
      "prices": { "USD": "9.99", "EUR": "10.99", "GBP": "8.99", "JPY": "1600", "VND": "239000" }
    },
    {
      "id": "parkidle.gems.chest",
      "type": "Consumable",
      "title": "Chest of Gems",
      "description": "A treasure chest of gems.",
      "prices": { "USD": "19.99", "EUR": "21.99", "GBP": "17.99", "JPY": "3200", "VND": "479000" }
    },
    {
      "id": "parkidle.gems.crate",
      "type": "Consumable",
      "title": "Crate of Gems",
      "description": "A whole crate of gems.",
      "prices": { "USD": "49.99", "EUR": "54.99", "GBP": "44.99", "JPY": "8000", "VND": "1199000" }
    },
    {
      "id": "parkidle.gems.vault",
      "type": "Consumable",
      "title": "Vault of Gems",
      "description": "The park's own gem vault.",
      "prices": { "USD": "99.99", "EUR": "109.99", "GBP": "89.99", "JPY": "16000", "VND": "2399000" }
    }
  ]
}
)";
    return kJson;
}

}  // namespace game
