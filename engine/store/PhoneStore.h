#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"
#include "engine/platform/MainThreadQueue.h"
#include "engine/store/ConfigurationBuilder.h"
#include "engine/store/IStoreListener.h"
#include "engine/store/PendingTransactionFile.h"
#include "engine/store/ProductCatalog.h"
#include "engine/store/ProductCollection.h"
#include "engine/store/PurchaseDialog.h"
#include "engine/store/ReceiptValidator.h"
#include "engine/store/StoreConfig.h"
#include "engine/store/StoreController.h"
#include "engine/store/StoreExtensions.h"

namespace engine {

// The simulated phone store with its online services, one per engine. It lists the products
// the game configures with the prices of the player's region, runs purchases through a purchase
// dialog the player answers, signs a receipt for every payment, and keeps every paid purchase in
// a small file until the game confirms it consumed, delivering it again at each start until then.
// Every callback arrives on the main thread at the start of a frame, in the order it happened.
class PhoneStore final : public EngineSystem {
public:
    // Beside the advertising network, before anything the frame's components do.
    static constexpr int kOrder = 510;

    explicit PhoneStore(StoreConfig config = {});
    ~PhoneStore() override;
    PhoneStore(const PhoneStore&) = delete;
    PhoneStore& operator=(const PhoneStore&) = delete;

    static PhoneStore* Current();
    // The store of the running engine, added with the default settings when it has none.
    static PhoneStore& Get();

    StoreConfig& config() { return config_; }
    const StoreConfig& config() const { return config_; }

    // Starts the online services the store needs; `onComplete(ok, error)` after a short while.
    void InitializeOnlineServices(const std::string& environmentName,
                                  std::function<void(bool ok, const std::string& error)> onComplete);
    bool onlineServicesInitialized() const { return servicesReady_; }
    const std::string& environmentName() const { return environment_; }

    // Starts purchasing for the configured products. The listener hears OnInitialized or
    // OnInitializeFailed, then every purchase left pending by an earlier run. A listener that is
    // an engine Object is dropped when it is destroyed; any other must outlive the store or be
    // passed to ForgetListener.
    void Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration);
    void ForgetListener(const IStoreListener& listener);
    bool initialized() const { return state_ == State::Initialized; }

    const ProductCollection& products() const { return products_; }
    const std::string& storeName() const { return storeName_; }
    void InitiatePurchase(Product* product);
    void ConfirmPendingPurchase(Product* product);
    ReceiptValidation ValidateReceipt(std::string_view receipt) const;

    // --- what the frontend draws and the player does ---
    const std::optional<PurchaseDialog>& CurrentDialog() const { return dialog_; }
    // The player's tap; `reason` picks the failure of a Fail answer (PaymentDeclined when empty).
    // False when no dialog is open or the answer is None.
    bool AnswerPurchaseDialog(PurchaseDialogAnswer answer, std::optional<PurchaseFailureReason> reason = {});

    // Purchases paid for and not yet consumed, oldest first.
    const std::vector<PendingTransaction>& pendingTransactions() const { return record_.pending; }
    bool purchaseInProgress() const { return purchasing_ != nullptr; }
    std::size_t pendingCallbacks() const { return queue_.size(); }

    void BeginFrame() override;

private:
    enum class State { NotInitialized, Initializing, Initialized };

    void CompleteInitialization(const ConfigurationBuilder& configuration);
    void FailInitialization(InitializationFailureReason reason, const std::string& message);
    void LoadTransactions();
    void Resolve(PurchaseDialogAnswer answer, std::optional<PurchaseFailureReason> reason);
    void EndPurchase();
    void Pay(Product& product);
    void Deliver(const std::string& transactionId);
    void Consume(const std::string& transactionId);
    // Tells the listener at the next frame; the purchase under way, if any, is left as it is.
    void FailPurchase(Product& product, PurchaseFailureReason reason, const std::string& message);
    IStoreListener* Listener() const;
    std::string CurrencyCode() const;
    std::int64_t NowMillis() const;
    double Now() const;

    StoreConfig config_;
    MainThreadQueue queue_;

    bool servicesReady_ = false;
    bool servicesStarting_ = false;
    std::string environment_;

    State state_ = State::NotInitialized;
    IStoreListener* listener_ = nullptr;
    std::shared_ptr<LifetimeToken> listenerLifetime_;  // set when the listener is an engine Object
    std::string storeName_;
    SimulatedStoreUiMode uiMode_ = SimulatedStoreUiMode::Default;
    ProductCollection products_;
    StoreController controller_{*this};
    StoreExtensions extensions_{*this};

    PendingTransactionFile file_{""};
    TransactionRecord record_;

    Product* purchasing_ = nullptr;  // the purchase under way, from the dialog to the delivery
    bool awaitingAnswer_ = false;    // the purchase under way waits for the player's answer
    std::uint64_t purchaseSerial_ = 0;
    std::optional<PurchaseDialog> dialog_;
};

}  // namespace engine
