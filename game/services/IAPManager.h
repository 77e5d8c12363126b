#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/store/IStoreListener.h"
#include "game/services/PurchaseLedger.h"

namespace engine {
class StoreController;
class StoreExtensions;
}  // namespace engine

namespace game {

class InAppPuchasePopup;

// Connects the shop's gem packs to the phone's store: starts the store's online services and
// purchasing from the product catalogue resource "IAPProductCatalog", hands the products to
// the shop cheapest first, and carries out a gem-pack purchase when the shop asks, reporting
// the outcome through the shop's two callbacks. One per scene, reached through `Instance`.
//
// Products are matched to gem packs by their localised price. A pack's price that matches no
// product ends the request at once (the shop unlocks its buttons, nothing is granted); of two
// products with the same price the cheaper-listed first one is used.
//
// A paid purchase the store delivers with no request of this run (one left over from a run
// that ended before the delivery) is granted at once with the notice "Purchase restored: +N
// gems", saved, and only then confirmed to the store. Every granted order id goes into the
// purchase ledger; an order delivered again is refused with a warning.
class IAPManager : public engine::Component, public engine::IStoreListener {
public:
    using Callback = std::function<void()>;

    static inline IAPManager* Instance = nullptr;

    static constexpr const char* kCatalogResource = "IAPProductCatalog";
    static constexpr const char* kEnvironmentName = "production";
    static constexpr const char* kStoreName = "GooglePlay";

    engine::StoreController* m_StoreController = nullptr;  // given when purchasing is initialised
    engine::StoreExtensions* m_ExtensionProvider = nullptr;  // kept, not used further
    std::map<double, engine::Product*> itemDict;           // store products by localised price
    Callback OnPurchaseCompleted;  // pending: runs when the running purchase ends, whatever its outcome
    Callback OnPurchaseSuccess;    // pending: runs when the running purchase succeeds

    // Paid purchases delivered before the game could grant them (its save not loaded yet).
    std::vector<engine::Product*> undeliveredPurchases;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Subscribed to the shop's gem-pack purchase requests.
    void HandlePurchase(double price, double value, Callback callback, Callback onSuccess);
    // Runs the pending callbacks: the completion first, then, on success, the success callback.
    void OnPurChaseFinish(bool isSuccess);

    // --- the store's calls ---
    void OnInitialized(engine::StoreController& controller, engine::StoreExtensions& extensions) override;
    void OnInitializeFailed(engine::InitializationFailureReason reason,
                            const std::optional<std::string>& message) override;
    engine::PurchaseProcessingResult ProcessPurchase(const engine::PurchaseEventArgs& purchase) override;
    void OnPurchaseFailed(engine::Product& product, engine::PurchaseFailureReason reason) override;
    void OnPurchaseFailed(engine::Product& product, const engine::PurchaseFailureDescription& description) override;

private:
    engine::Routine InitializePurchasing();
    engine::Routine SetUpShop();
    void FailPendingRequest();
    // The gems of the product's pack, 0 when no pack sells it.
    double GemsOf(const engine::Product& product) const;
    // Grants a purchase that came with no request; false when the game cannot yet.
    bool GrantUnrequested(engine::Product& product);
    PurchaseLedger& Ledger();

    std::optional<PurchaseLedger> ledger_;  // opened on first use, in the save's data folder

    engine::Product* requestedProduct_ = nullptr;  // the product of the running request
    engine::ScopedConnection purchaseConnection_;  // the shop's purchase requests
};

}  // namespace game
