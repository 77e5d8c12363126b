#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/Decimal.h"
#include "engine/store/ProductType.h"

namespace engine {

// One product of the catalogue.
struct ProductCatalogItem {
    std::string id;  // the store's product identifier
    ProductType type = ProductType::Consumable;
    std::string title;
    std::string description;
    std::map<std::string, Decimal> prices;  // by ISO 4217 currency code
};

// The product catalogue in its JSON form:
//   {"products": [{"id": "...", "type": "Consumable", "title": "...", "description": "...",
//                  "prices": {"USD": "0.99", "EUR": "0.99"}}, ...]}
// Prices are decimal texts (or plain numbers). The same form serves the game's catalogue
// resource and the simulated store's listing of what it sells.
class ProductCatalog {
public:
    // Never fails: a text that is not such a catalogue is logged and gives an empty catalogue;
    // a bad entry (no id, a repeated id, an unknown type, a bad price) is logged and left out.
    static ProductCatalog FromJson(std::string_view text);

    const std::vector<ProductCatalogItem>& allProducts() const { return products_; }
    const ProductCatalogItem* Find(std::string_view id) const;
    std::size_t size() const { return products_.size(); }
    bool empty() const { return products_.empty(); }

private:
    std::vector<ProductCatalogItem> products_;
};

}  // namespace engine
