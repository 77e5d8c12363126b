/*
 * Reads a product catalogue from JSON, dropping what it can't use instead of failing. FromJson
 * checks the outer shape first, then takes each entry through id, type and prices, and appends it
 * only when all of these hold. Entries keep the order of the text, and Find searches them from the
 * front.
 */
#include "engine/store/ProductCatalog.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace {

// A text is parsed as a decimal directly, while a JSON number passes through a double first. Other
// JSON types give no price.
std::optional<Decimal> ReadPrice(const nlohmann::json& value) {
    if (value.is_string()) return Decimal::Parse(value.get<std::string>());
    if (value.is_number()) return Decimal::FromDouble(value.get<double>());
    return std::nullopt;
}

// A missing key and a value that is not a string both read as empty, so a numeric id counts as no
// id.
std::string ReadText(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

ProductCatalog ProductCatalog::FromJson(std::string_view text) {
    ProductCatalog catalog;
    // The false turns off exceptions, so a syntax error comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        Log::Error("IAP catalog: the text is not valid JSON; the catalog is empty");
        return catalog;
    }
    if (!root.is_object() || !root.contains("products") || !root["products"].is_array()) {
        Log::Error("IAP catalog: no \"products\" list; the catalog is empty");
        return catalog;
    }
    const nlohmann::json& products = root["products"];
    for (std::size_t index = 0; index < products.size(); ++index) {
        const nlohmann::json& entry = products[index];
        const std::string where = "IAP catalog: product " + std::to_string(index);
        if (!entry.is_object()) {
            Log::Warning(where + " is not an object; left out");
            continue;
        }
        ProductCatalogItem item;
        item.id = ReadText(entry, "id");
        if (item.id.empty()) {
            Log::Warning(where + " has no id; left out");
            continue;
        }
        // Only accepted entries are compared: the first good one keeps the id, and one left out
        // earlier does not block it.
        if (catalog.Find(item.id)) {
            Log::Warning(where + " repeats the id " + item.id + "; left out");
            continue;
        }
        const std::string typeName = ReadText(entry, "type");
        std::optional<ProductType> type = ParseProductType(typeName.empty() ? "Consumable" : typeName);
        if (!type) {
            Log::Warning(where + " (" + item.id + ") has the unknown type \"" + typeName + "\"; left out");
            continue;
        }
        item.type = *type;
        item.title = ReadText(entry, "title");
        item.description = ReadText(entry, "description");
        bool pricesOk = true;
        if (auto prices = entry.find("prices"); prices != entry.end()) {
            // The flag is tested before the loop body, so key() is never called on a value that is
            // not an object.
            if (!prices->is_object()) pricesOk = false;
            for (auto it = prices->begin(); pricesOk && it != prices->end(); ++it) {
                std::optional<Decimal> price = ReadPrice(it.value());
                // Zero is a valid price. One bad price drops the whole product, not just that
                // currency.
                if (!price || *price < Decimal{} || it.key().size() != 3) {
                    pricesOk = false;
                    break;
                }
                item.prices[it.key()] = *price;
            }
        }
        if (!pricesOk) {
            Log::Warning(where + " (" + item.id + ") has a bad price list; left out");
            continue;
        }
        catalog.products_.push_back(std::move(item));
    }
    return catalog;
}

// The pointer leads into the catalogue's own vector, so it lasts only as long as the catalogue is
// neither changed nor destroyed.
const ProductCatalogItem* ProductCatalog::Find(std::string_view id) const {
    for (const ProductCatalogItem& item : products_)
        if (item.id == id) return &item;
    return nullptr;
}

}  // namespace engine
