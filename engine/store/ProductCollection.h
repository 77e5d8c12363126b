#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/store/Product.h"

namespace engine {

// The store's products in the order they were configured. Products keep their addresses for
// the store's lifetime, so the game may hold pointers to them.
class ProductCollection {
public:
    std::vector<Product*> all() const;
    Product* WithID(std::string_view id) const;
    bool Contains(const Product* product) const;
    std::size_t size() const { return products_.size(); }

    Product& Add(Product product);
    void Clear() { products_.clear(); }

private:
    std::vector<std::unique_ptr<Product>> products_;
};

}  // namespace engine
