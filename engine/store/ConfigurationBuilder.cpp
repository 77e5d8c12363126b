/*
 * Collects the products to sell in the order they are first added, with one entry for each
 * identifier; calls can be chained.
 */
#include "engine/store/ConfigurationBuilder.h"

namespace engine {

ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
    for (ProductDefinition& p : products_)
        if (p.id == id) {
            p.type = type;
            return *this;
        }
    products_.push_back(ProductDefinition{id, type});
    return *this;
}

}  // namespace engine
