/*
 * Keeps products in insertion order and finds them by id or by address with linear scans.
 */
#include "engine/store/ProductCollection.h"

namespace engine {

std::vector<Product*> ProductCollection::all() const {
    std::vector<Product*> out;
    out.reserve(products_.size());
    for (const auto& p : products_) out.push_back(p.get());
    return out;
}

Product* ProductCollection::WithID(std::string_view id) const {
    for (const auto& p : products_)
        if (p->id() == id) return p.get();
    return nullptr;
}

bool ProductCollection::Contains(const Product* product) const {
    for (const auto& p : products_)
        if (p.get() == product) return true;
    return false;
}

// Growing the vector moves only the unique_ptrs, so references returned earlier stay valid until
// Clear.
Product& ProductCollection::Add(Product product) {
    products_.push_back(std::make_unique<Product>(std::move(product)));
    return *products_.back();
}

}  // namespace engine
