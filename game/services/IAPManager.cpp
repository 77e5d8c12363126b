#include "game/services/IAPManager.h"

#include <algorithm>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/NumberFormat.h"
#include "engine/store/ConfigurationBuilder.h"
#include "engine/store/PhoneStore.h"
#include "engine/store/ProductCatalog.h"
#include "engine/store/StoreController.h"
#include "engine/ui/Resources.h"
#include "engine/ui/TextAsset.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/UIManager.h"

namespace game {
namespace {

using engine::Log;

std::string Shortest(double value) { return engine::NumberFormat::Format(value, "R"); }

InAppPuchasePopup* Shop() { return UIManager::Instance ? UIManager::Instance->inAppPuschasePopup : nullptr; }

}  // namespace

void IAPManager::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    StartCoroutine(InitializePurchasing());
}

void IAPManager::OnDestroy() {
    if (Instance != this) return;
    Instance = nullptr;
    purchaseConnection_.Disconnect();
    if (engine::PhoneStore* store = engine::PhoneStore::Current()) store->ForgetListener(*this);
}

engine::Routine IAPManager::InitializePurchasing() {
    engine::PhoneStore& store = engine::PhoneStore::Get();
    // The ledger outlives this manager and the store's own file: new orders never reuse its ids.
    // The store asks for every id it makes: this manager's ledger answers while it lives, the
    // file once it is gone.
    store.config().orderIdTaken = [self = engine::Ref<IAPManager>(this),
                                   folder = engine::DataFolder::Path()](const std::string& orderId) {
        return self ? self->Ledger().Contains(orderId) : PurchaseLedger(folder, false).Contains(orderId);
    };

    struct ServicesStart {
        bool done = false;
        bool ok = false;
        std::string error;
    };
    auto start = std::make_shared<ServicesStart>();
    store.InitializeOnlineServices(kEnvironmentName, [start](bool ok, const std::string& error) {
        start->done = true;
        start->ok = ok;
        start->error = error;
    });
    // A named waiter: g++ 12 destroys a lambda with captures twice when it is a temporary of
    // the co_await expression.
    engine::WaitUntil servicesStarted{[start] { return start->done; }};
    co_await std::move(servicesStarted);
    if (!start->ok) {
        Log::Error("IAP: the online services did not start: " + start->error);
        co_return;
    }

    // The catalogue is read as a resource load would arrive: on a later frame.
    co_await engine::NextFrame{};
    std::shared_ptr<const engine::TextAsset> catalogText = engine::Resources::Load<engine::TextAsset>(kCatalogResource);
    if (!catalogText) {
        Log::Error(std::string("IAP: the product catalogue \"") + kCatalogResource + "\" is missing");
        co_return;
    }
    Log::Warning("Loaded IAP Catalog: " + catalogText->text);
    const engine::ProductCatalog catalog = engine::ProductCatalog::FromJson(catalogText->text);
    Log::Warning("Check IAP Catalog: " + std::to_string(catalog.size()));

    engine::PurchasingModule module = engine::PurchasingModule::Standard(kStoreName);
    module.simulatedStoreUiMode = engine::SimulatedStoreUiMode::StandardUser;
    engine::ConfigurationBuilder builder(module);
    for (const engine::ProductCatalogItem& item : catalog.allProducts()) builder.AddProduct(item.id, item.type);
    store.Initialize(*this, builder);
}

void IAPManager::OnInitialized(engine::StoreController& controller, engine::StoreExtensions& extensions) {
    Log::Info("In-App Purchasing successfully initialized");
    // Set before SetUpShop starts, which reads it at once. HandlePurchase, Update and GemsOf treat
    // null as purchasing not ready.
    m_StoreController = &controller;
    m_ExtensionProvider = &extensions;
    StartCoroutine(SetUpShop());
}

void IAPManager::OnInitializeFailed(engine::InitializationFailureReason reason,
                                    const std::optional<std::string>& message) {
    std::string text = std::string("Purchasing failed to initialize. Reason: ") +
                       engine::InitializationFailureReasonName(reason) + ".";
    if (message) text += " More details: " + *message;
    Log::Info(text);
}

engine::Routine IAPManager::SetUpShop() {
    std::vector<engine::Product*> products = m_StoreController->products().all();
    std::stable_sort(products.begin(), products.end(), [](const engine::Product* a, const engine::Product* b) {
        return a->metadata().localizedPrice < b->metadata().localizedPrice;
    });
    for (std::size_t i = 0; i < products.size(); ++i) {
        if (i > 0) co_await engine::NextFrame{};
        engine::Product* product = products[i];
        if (InAppPuchasePopup* shop = Shop()) shop->setUpRubyPurchase(*product, static_cast<int>(i));
        const double price = product->metadata().localizedPrice.ToDouble();
        if (!itemDict.emplace(price, product).second)
            Log::Warning("IAP: " + product->id() + " has the price " + Shortest(price) +
                         " of another product; packs of that price buy " + itemDict[price]->id());
    }
    if (InAppPuchasePopup* shop = Shop()) {
        purchaseConnection_ = shop->onRubyPurchase.Subscribe(
            [this](double price, double value, Callback callback, Callback onSuccess) {
                HandlePurchase(price, value, std::move(callback), std::move(onSuccess));
            });
    }
}

void IAPManager::HandlePurchase(double price, double value, Callback callback, Callback onSuccess) {
    Log::Warning("Check Purchase - Price: " + Shortest(price) + " Value: " + Shortest(value));
    OnPurchaseCompleted = std::move(callback);
    OnPurchaseSuccess = std::move(onSuccess);
    auto found = itemDict.find(price);
    if (found == itemDict.end() || !m_StoreController) {
        Log::Warning("Check Purchase - no store product has the price " + Shortest(price));
        requestedProduct_ = nullptr;
        FailPendingRequest();
        return;
    }
    engine::Product* product = found->second;
    requestedProduct_ = product;
    // The store's dialog may be the last the game sees of the player: what changed is written first.
    DataPersistenceManager::SaveNowIfAny();
    m_StoreController->InitiatePurchase(product);
}

engine::PurchaseProcessingResult IAPManager::ProcessPurchase(const engine::PurchaseEventArgs& purchase) {
    engine::Product& product = purchase.purchasedProduct;
    const std::string orderId = product.transactionID();
    const bool requested = requestedProduct_ == &product;
    if (requested) requestedProduct_ = nullptr;
    if (AlreadyGranted(orderId)) {
        // Delivered again (a transaction file put back, say): it was paid for once and granted once.
        Log::Warning("Purchase " + orderId + " of " + product.id() + " was granted before; refused");
        if (requested) FailPendingRequest();
        return engine::PurchaseProcessingResult::Complete;
    }
    Log::Info("Purchase Complete - Product: " + product.id());
    if (requested && WalletReady()) {
        // The order id goes into the save data before the shop grants the gems, and the save is
        // written before the store hears: one write holds the gems and the id, so a kill before
        // the store is told pays the order once.
        RecordGrant(orderId);
        OnPurChaseFinish(true);  // the shop grants the gems
        DataPersistenceManager::SaveNowIfAny();
        Ledger().Add(orderId);
        return engine::PurchaseProcessingResult::Complete;
    }
    if (requested) OnPurChaseFinish(false);  // the shop unlocks; the gems follow once the save is loaded
    // Paid with no request of this run (the game ended before the delivery): the player gets it
    // now. The store is told only once the gems are saved, so a crash in between delivers it again.
    if (!GrantUnrequested(product)) {
        if (std::find(undeliveredPurchases.begin(), undeliveredPurchases.end(), &product) == undeliveredPurchases.end())
            undeliveredPurchases.push_back(&product);
        return engine::PurchaseProcessingResult::Pending;
    }
    return engine::PurchaseProcessingResult::Complete;
}

void IAPManager::Update() {
    // Purchases delivered before the wallet had its save are granted once it has.
    if (undeliveredPurchases.empty() || !m_StoreController) return;
    std::vector<engine::Product*> waiting = std::move(undeliveredPurchases);
    undeliveredPurchases.clear();
    for (engine::Product* product : waiting) {
        if (AlreadyGranted(product->transactionID()) || GrantUnrequested(*product)) {
            m_StoreController->ConfirmPendingPurchase(product);
        } else {
            undeliveredPurchases.push_back(product);
        }
    }
}

// The third cheapest product, for example, has index 2 and yields itemList[2].value of the first
// Ruby group. A missing shop, product, group or pack gives 0, which GrantUnrequested takes as not
// grantable yet.
double IAPManager::GemsOf(const engine::Product& product) const {
    // Gem pack i sells the i-th cheapest product (the shop's own order), whatever the prices
    // the shop has been told so far.
    InAppPuchasePopup* shop = Shop();
    if (!shop || !m_StoreController) return 0.0;
    std::vector<engine::Product*> products = m_StoreController->products().all();
    std::stable_sort(products.begin(), products.end(), [](const engine::Product* a, const engine::Product* b) {
        return a->metadata().localizedPrice < b->metadata().localizedPrice;
    });
    const auto at = std::find(products.begin(), products.end(), &product);
    const CategoryGroup* packs = nullptr;
    for (const CategoryGroup& group : shop->iapList) {
        if (group.type == CategoryType::Ruby) {
            packs = &group;
            break;
        }
    }
    if (at == products.end() || !packs) return 0.0;
    const std::size_t index = static_cast<std::size_t>(at - products.begin());
    return index < packs->itemList.size() ? packs->itemList[index].value : 0.0;
}

bool IAPManager::WalletReady() {
    return GoldManager::instance && GameManager::instance && GameManager::instance->goldLoaded;
}

bool IAPManager::AlreadyGranted(const std::string& orderId) {
    if (DataPersistenceManager* persistence = DataPersistenceManager::instance) {
        if (const GameData* data = persistence->getGameData()) {
            const std::vector<std::string>& granted = data->grantedOrders;
            if (std::find(granted.begin(), granted.end(), orderId) != granted.end()) return true;
        }
    }
    return Ledger().Contains(orderId);
}

void IAPManager::RecordGrant(const std::string& orderId) {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    GameData* data = persistence ? persistence->getGameData() : nullptr;
    if (!data || orderId.empty()) return;
    std::vector<std::string>& granted = data->grantedOrders;
    granted.push_back(orderId);
    if (granted.size() > GameData::kMaxGrantedOrders)
        granted.erase(granted.begin(), granted.end() - static_cast<std::ptrdiff_t>(GameData::kMaxGrantedOrders));
}

bool IAPManager::GrantUnrequested(engine::Product& product) {
    GoldManager* wallet = GoldManager::instance;
    const double gems = GemsOf(product);
    if (!WalletReady() || gems <= 0.0) {
        Log::Warning("Purchase " + product.transactionID() + " of " + product.id() +
                     " arrived before the game could grant it; kept for later");
        return false;
    }
    RecordGrant(product.transactionID());
    wallet->AddGem(IdleNumber(gems, 0));
    // Written now, the gems with the order id, before the store is told.
    DataPersistenceManager::SaveNowIfAny();
    Ledger().Add(product.transactionID());
    if (UIManager* hud = UIManager::Instance)
        hud->ShowNotice("Purchase restored: +" + engine::NumberFormat::Format(gems, "R") + " gems");
    Log::Info("Purchase restored - Product: " + product.id() + " Gems: " + Shortest(gems));
    return true;
}

PurchaseLedger& IAPManager::Ledger() {
    if (!ledger_) ledger_.emplace(engine::DataFolder::Path());
    return *ledger_;
}

void IAPManager::OnPurchaseFailed(engine::Product& product, engine::PurchaseFailureReason reason) {
    Log::Info("Purchase failed - Product: '" + product.id() +
              "', PurchaseFailureReason: " + engine::PurchaseFailureReasonName(reason));
    // Cleared before the callback runs, so a new request made from inside the callback keeps its
    // product.
    requestedProduct_ = nullptr;
    FailPendingRequest();
}

void IAPManager::OnPurchaseFailed(engine::Product& product, const engine::PurchaseFailureDescription& description) {
    Log::Info("Purchase failed - Product: '" + product.id() + "'," + " Purchase failure reason: " +
              engine::PurchaseFailureReasonName(description.reason) + "," +
              " Purchase failure details: " + description.message);
    requestedProduct_ = nullptr;
    FailPendingRequest();
}

// Ends a request without success: the completion callback runs and the success callback is
// dropped. Members are emptied first, so a callback that starts another purchase does not have its
// new callbacks wiped. With nothing pending this does nothing.
void IAPManager::FailPendingRequest() {
    Callback completed = std::move(OnPurchaseCompleted);
    OnPurchaseCompleted = nullptr;
    OnPurchaseSuccess = nullptr;
    if (completed) completed();
}

void IAPManager::OnPurChaseFinish(bool isSuccess) {
    // Both are moved to locals before either runs, so a request started by the completion callback
    // cannot replace the success callback of this one.
    Callback completed = std::move(OnPurchaseCompleted);
    Callback succeeded = std::move(OnPurchaseSuccess);
    OnPurchaseCompleted = nullptr;
    OnPurchaseSuccess = nullptr;
    if (completed) completed();
    if (isSuccess && succeeded) succeeded();
}

}  // namespace game
