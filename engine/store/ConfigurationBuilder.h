#pragma once

#include <string>
#include <vector>

#include "engine/store/Product.h"
#include "engine/store/ProductType.h"

namespace engine {

// How the simulated store asks the player about a purchase.
enum class SimulatedStoreUiMode {
    Default,        // no dialog: every purchase is confirmed at once
    StandardUser,   // a purchase dialog the player confirms or cancels
    DeveloperUser,  // the same dialog, with a choice of failure reasons for testing the game
};

// The store a configuration is for, and how its simulated dialogs behave off a device.
struct PurchasingModule {
    std::string storeName = "GooglePlay";
    SimulatedStoreUiMode simulatedStoreUiMode = SimulatedStoreUiMode::Default;

    static PurchasingModule Standard(std::string storeName = "GooglePlay") { return {std::move(storeName)}; }
};

// The products the game wants to sell, by identifier and type.
class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(PurchasingModule purchasingModule) : module_(std::move(purchasingModule)) {}

    // A repeated identifier replaces the earlier entry's type.
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);

    const PurchasingModule& purchasingModule() const { return module_; }
    const std::vector<ProductDefinition>& products() const { return products_; }

private:
    PurchasingModule module_;
    std::vector<ProductDefinition> products_;
};

}  // namespace engine
