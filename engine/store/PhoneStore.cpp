/*
 * Simulates a phone's store: start-up, purchases, receipts and repeated delivery, run as timed
 * steps on one queue that BeginFrame dispatches. InitializeOnlineServices must have succeeded by
 * the time the delayed CompleteInitialization runs, which builds the product list and loads the
 * pending record. InitiatePurchase then takes one purchase at a time through Resolve and Pay to
 * Deliver, and Consume removes it once the game has accepted it. The listener is called from
 * queued steps, not from inside the game's own calls to the store.
 */
#include "engine/store/PhoneStore.h"

#include <cmath>
#include <cstdio>

#include "engine/core/BitMix.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Locale.h"
#include "engine/store/PriceFormatter.h"
#include "engine/store/Receipt.h"

namespace engine {

namespace {

// Guards the configured delays: NaN, infinity and negative values give the fallback, while 0 is
// kept and means no added wait. With a fallback of 0.5, -1 becomes 0.5 and 2 stays 2.
double Seconds(double value, double fallback) {
    return std::isfinite(value) && value >= 0.0 ? value : fallback;
}

}  // namespace

PhoneStore::PhoneStore(StoreConfig config) : config_(std::move(config)) {}

PhoneStore::~PhoneStore() = default;

PhoneStore* PhoneStore::Current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<PhoneStore>() : nullptr;
}

// Adds the store to the engine on first use, whereas Current only looks and may return null.
PhoneStore& PhoneStore::Get() {
    if (PhoneStore* store = Current()) return *store;
    return Engine::Get().AddSystem<PhoneStore>(kOrder);
}

// Unscaled time, so the store's delays do not stretch or stop with the game's time scale.
double PhoneStore::Now() const {
    return Time::unscaledTime();
}

// Milliseconds since the start of 1970, used as the time in receipts. A clock set in the
// configuration takes precedence over the device clock.
std::int64_t PhoneStore::NowMillis() const {
    if (config_.clockMillis) return config_.clockMillis();
    // The device clock, so a simulator or test that sets the clock gets the same receipts every run.
    static const DateTime kEpoch = *DateTime::FromParts(1970, 1, 1);
    return (LocalClock::Now() - kEpoch).Ticks() / TimeSpan::TicksPerMillisecond;
}

// Each callback must fetch the listener here and check for null, since the listener may have gone
// while a step waited in the queue. The lifetime check covers listeners that are engine Objects;
// any other listener stays set until ForgetListener is called for it.
IStoreListener* PhoneStore::Listener() const {
    if (listenerLifetime_ && !listenerLifetime_->object) return nullptr;
    return listener_;
}

// Compares addresses first, so a listener that was never registered cannot unhook the one in use.
void PhoneStore::ForgetListener(const IStoreListener& listener) {
    if (listener_ == &listener) {
        listener_ = nullptr;
        listenerLifetime_.reset();
    }
}

// --- online services ---

void PhoneStore::InitializeOnlineServices(const std::string& environmentName,
                                          std::function<void(bool ok, const std::string& error)> onComplete) {
    const double due = Now() + Seconds(config_.servicesInitializeSeconds, 0.2);
    // Already started: success is still reported through the queue, so the callback does not run
    // inside this call. The new environment name is not stored.
    if (servicesReady_) {
        queue_.Post([onComplete] {
            if (onComplete) onComplete(true, {});
        });
        return;
    }
    if (environmentName.empty()) {
        queue_.Post(
            [onComplete] {
                if (onComplete) onComplete(false, "The environment name is empty.");
            },
            due);
        return;
    }
    servicesStarting_ = true;
    queue_.Post(
        [this, environmentName, onComplete] {
            servicesStarting_ = false;
            // Reachability is read when the step runs, not when it was asked for, so a change of
            // configuration during the delay counts. A failure leaves servicesReady_ false and
            // another attempt can be made.
            if (!config_.servicesReachable) {
                if (onComplete) onComplete(false, "Online services are unreachable.");
                return;
            }
            servicesReady_ = true;
            environment_ = environmentName;
            if (onComplete) onComplete(true, {});
        },
        due);
}

// --- purchasing start-up ---

void PhoneStore::Initialize(IStoreListener& listener, const ConfigurationBuilder& configuration) {
    if (state_ != State::NotInitialized) {
        Log::Warning("Store: purchasing is already initialised or starting; the second start is ignored");
        return;
    }
    // Set before the step is queued, so a second Initialize during the delay is turned away by the
    // check above.
    state_ = State::Initializing;
    listener_ = &listener;
    // A game component as listener: keep a check on its lifetime rather than a bare pointer.
    if (auto* object = dynamic_cast<Object*>(&listener))
        listenerLifetime_ = object->lifetime();
    else
        listenerLifetime_.reset();
    storeName_ = configuration.purchasingModule().storeName;
    uiMode_ = configuration.purchasingModule().simulatedStoreUiMode;
    // The configuration is captured by value because the caller's builder may be gone when the
    // delay ends.
    queue_.Post([this, configuration] { CompleteInitialization(configuration); },
                Now() + Seconds(config_.initializeSeconds, 0.3));
}

void PhoneStore::FailInitialization(InitializationFailureReason reason, const std::string& message) {
    state_ = State::NotInitialized;  // a later start may try again
    products_.Clear();
    if (IStoreListener* listener = Listener()) listener->OnInitializeFailed(reason, message);
}

// A region set in the configuration wins; otherwise it is derived from the current culture's name.
std::string PhoneStore::CurrencyCode() const {
    const std::string region =
        config_.region.empty() ? PriceFormatter::RegionOfCulture(Locale::Current().name) : config_.region;
    return PriceFormatter::CurrencyOfRegion(region);
}

// Runs after the start-up delay. The checks go from services to device to app, and the first that
// fails decides the reason reported. The transaction file is loaded only once some product is
// found to be for sale, so a failed start leaves the file untouched.
void PhoneStore::CompleteInitialization(const ConfigurationBuilder& configuration) {
    if (!servicesReady_)
        return FailInitialization(InitializationFailureReason::PurchasingUnavailable,
                                  "Online services are not initialised.");
    if (!config_.purchasingAvailable)
        return FailInitialization(InitializationFailureReason::PurchasingUnavailable,
                                  "Purchasing is turned off on this device.");
    if (!config_.appKnown)
        return FailInitialization(InitializationFailureReason::AppNotKnown,
                                  "The store does not know this app.");

    const ProductCatalog listing =
        config_.listingJson.empty() ? ProductCatalog{} : ProductCatalog::FromJson(config_.listingJson);
    const std::string currency = CurrencyCode();
    const CultureInfo& culture = Locale::Current();
    products_.Clear();
    int available = 0;
    for (const ProductDefinition& definition : configuration.products()) {
        const ProductCatalogItem* item = listing.Find(definition.id);
        ProductMetadata metadata;
        bool sold = item != nullptr;
        if (item) {
            // The store quotes the region's currency; a product without a price there is sold in dollars.
            auto price = item->prices.find(currency);
            if (price == item->prices.end()) price = item->prices.find("USD");
            if (price == item->prices.end()) {
                Log::Warning("Store: " + definition.id + " has no price for " + currency + "; not sold");
                sold = false;
            } else {
                // Code and text come from the price entry found, not from the region's currency.
                // If the region uses EUR but the item lists only USD, the metadata says USD and
                // the text is formatted in dollars.
                metadata.localizedPrice = price->second;
                metadata.isoCurrencyCode = price->first;
                metadata.localizedPriceString = PriceFormatter::Format(price->second, price->first, culture);
            }
            metadata.localizedTitle = item->title;
            metadata.localizedDescription = item->description;
            if (item->type != definition.type)
                Log::Warning("Store: " + definition.id + " is configured as " +
                             ProductTypeName(definition.type) + " but sold as " +
                             ProductTypeName(item->type));
        }
        if (sold) ++available;
        // Products that are not sold are added too, marked unavailable, so buying one is answered
        // with ProductUnavailable instead of being ignored as unlisted.
        products_.Add(Product(definition, std::move(metadata), sold));
    }
    if (available == 0)
        return FailInitialization(InitializationFailureReason::NoProductsAvailable,
                                  "None of the configured products is sold in this store.");

    LoadTransactions();
    // Set before OnInitialized, so the listener can already start a purchase from inside that
    // callback.
    state_ = State::Initialized;
    if (IStoreListener* listener = Listener()) listener->OnInitialized(controller_, extensions_);
    // Purchases paid for in an earlier run and never consumed come again, after the start-up.
    for (const PendingTransaction& t : record_.pending)
        queue_.Post([this, id = t.transactionId] { Deliver(id); });
}

// Restores the pending purchases, drops those whose receipts do not hold, and makes sure there is
// an install id before Pay builds any order id from it.
void PhoneStore::LoadTransactions() {
    file_ = PendingTransactionFile(config_.dataFolder);
    if (!file_.persistent())
        Log::Warning("Store: no data folder; purchases not consumed are not kept across runs");
    record_ = file_.Load();
    // A receipt that fails its signature was not issued by this store: it buys nothing.
    const std::size_t before = record_.pending.size();
    std::erase_if(record_.pending, [&](const PendingTransaction& t) {
        // Checked with the key configured now, so entries signed under a different key are dropped
        // as well. A correctly signed receipt must also name the same transaction and product as
        // its entry.
        const ReceiptValidation check = ReceiptValidator(config_.receiptKey).Validate(t.receipt);
        const bool forged = !check.valid || check.fields.transactionId != t.transactionId ||
                            check.fields.productId != t.productId;
        if (forged)
            Log::Error("Store: dropped the pending transaction " + t.transactionId + ": " +
                       (check.valid ? "the receipt is for another purchase" : check.error));
        return forged;
    });
    bool changed = record_.pending.size() != before;
    if (record_.installId.empty()) {
        // A new install, or one whose file was lost: the ids it hands out from now on are its own.
        if (config_.newInstallId) {
            record_.installId = config_.newInstallId();
        } else {
            // The game's seed and the local clock, as the save's identity is made: a lost file
            // gets a new id (the clock has moved on), and the same seeded run with the same
            // clock makes the same ids, so replays stay replays.
            const std::uint64_t ticks = static_cast<std::uint64_t>(LocalClock::Now().Ticks());
            const Engine* running = Engine::Current();
            const std::uint64_t seed = running ? running->seed() : 0;
            // The low halves of the clock and the seed go into the first word; the high halves,
            // together with the first word, go into the second. Printed as eight hex digits each,
            // they make an id of 16 characters.
            const std::uint32_t high = MixBits(static_cast<std::uint32_t>(ticks) ^ MixBits(static_cast<std::uint32_t>(seed)));
            const std::uint32_t low = MixBits(static_cast<std::uint32_t>(ticks >> 32) ^ high ^ static_cast<std::uint32_t>(seed >> 32));
            char id[24];
            std::snprintf(id, sizeof id, "%08x%08x", high, low);
            record_.installId = id;
        }
        changed = true;
    }
    // The file is rewritten only if an entry was dropped or an id was made; an ordinary start just
    // reads it.
    if (changed) file_.Save(record_);
}

// --- purchases ---

void PhoneStore::InitiatePurchase(Product* product) {
    if (!product) {
        Log::Warning("Store: a purchase was asked for no product");
        return;
    }
    if (!products_.Contains(product)) {
        Log::Warning("Store: a purchase was asked for a product this store does not list");
        return;
    }
    if (state_ != State::Initialized)
        return FailPurchase(*product, PurchaseFailureReason::PurchasingUnavailable,
                            "Purchasing is not initialised.");
    if (!product->availableToPurchase())
        return FailPurchase(*product, PurchaseFailureReason::ProductUnavailable,
                            "The product is not sold in this store.");
    if (purchasing_)
        return FailPurchase(*product, PurchaseFailureReason::ExistingPurchasePending,
                            "Another purchase is under way.");
    for (const PendingTransaction& t : record_.pending)
        if (t.productId == product->id())
            return FailPurchase(*product, PurchaseFailureReason::DuplicateTransaction,
                                "An earlier purchase of this product is not consumed yet.");

    purchasing_ = product;
    awaitingAnswer_ = true;
    // Ties a scripted answer to its purchase. If purchase 4 is answered by hand and purchase 5
    // begins before the scripted answer is due, that answer still carries 4 and is ignored.
    const std::uint64_t serial = ++purchaseSerial_;
    const bool dialog = uiMode_ != SimulatedStoreUiMode::Default;
    if (dialog) {
        const ProductMetadata& m = product->metadata();
        dialog_ = PurchaseDialog{product->id(),          m.localizedTitle,
                                 m.localizedDescription, m.localizedPriceString,
                                 m.isoCurrencyCode,      uiMode_ == SimulatedStoreUiMode::DeveloperUser};
    }
    PurchaseDialogAnswer scripted = config_.scriptedAnswer;
    // Without a dialog nobody could answer, so None becomes Confirm; a scripted Cancel or Fail
    // still applies.
    if (!dialog && scripted == PurchaseDialogAnswer::None) scripted = PurchaseDialogAnswer::Confirm;
    // The dialog stays open and the purchase waits for AnswerPurchaseDialog.
    if (scripted == PurchaseDialogAnswer::None) return;
    // The scripted player answers this purchase only, however long it takes to come round.
    queue_.Post(
        [this, serial, scripted] {
            if (serial == purchaseSerial_ && awaitingAnswer_) Resolve(scripted, std::nullopt);
        },
        Now() + (dialog ? Seconds(config_.scriptedAnswerSeconds, 0.5) : 0.0));
}

bool PhoneStore::AnswerPurchaseDialog(PurchaseDialogAnswer answer,
                                      std::optional<PurchaseFailureReason> reason) {
    // Refused answers change nothing. With the Default mode there is no dialog, so this returns
    // false.
    if (!dialog_ || !awaitingAnswer_ || answer == PurchaseDialogAnswer::None) return false;
    Resolve(answer, reason);
    return true;
}

void PhoneStore::Resolve(PurchaseDialogAnswer answer, std::optional<PurchaseFailureReason> reason) {
    awaitingAnswer_ = false;
    dialog_.reset();
    // Bound before EndPurchase clears purchasing_, since the failure report below still needs the
    // product.
    Product& product = *purchasing_;
    switch (answer) {
        case PurchaseDialogAnswer::Confirm:
            // Does not end the purchase on success: purchasing_ stays set until Deliver, so a
            // second purchase is refused during the payment delay.
            Pay(product);
            break;
        case PurchaseDialogAnswer::Cancel:
            EndPurchase();
            FailPurchase(product, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase.");
            break;
        case PurchaseDialogAnswer::Fail:
            EndPurchase();
            FailPurchase(
                product, reason.value_or(PurchaseFailureReason::PaymentDeclined),
                reason ? "The purchase failed as chosen in the dialog." : "The payment was declined.");
            break;
        case PurchaseDialogAnswer::None:
            break;
    }
}

void PhoneStore::EndPurchase() {
    purchasing_ = nullptr;
    awaitingAnswer_ = false;
    dialog_.reset();
}

// Turns a confirmed purchase into a signed receipt and a pending record, then queues its delivery.
// A scripted failure other than SignatureInvalid ends it before an order id is used.
void PhoneStore::Pay(Product& product) {
    const bool forgeSignature = config_.scriptedFailure == PurchaseFailureReason::SignatureInvalid;
    if (config_.scriptedFailure && !forgeSignature) {
        EndPurchase();
        return FailPurchase(product, *config_.scriptedFailure, "The store refused the purchase.");
    }

    char id[64];
    do {
        // Install id 1a2b3c4d5e6f7081 and sequence 7 give GPA.1a2b3c4d5e6f7081.000007 and leave
        // the sequence at 8. If orderIdTaken reports that id as used, the loop goes on to 000008.
        std::snprintf(id, sizeof id, "GPA.%s.%06llu", record_.installId.c_str(),
                      static_cast<unsigned long long>(record_.nextSequence++));
    } while (config_.orderIdTaken && config_.orderIdTaken(id));
    ReceiptFields fields{storeName_, id, config_.packageName, product.id(), NowMillis()};
    // The scripted broken store signs with the wrong key, which the real check below refuses.
    const std::string receipt =
        Receipt::Create(fields, forgeSignature ? config_.receiptKey + "#wrong" : config_.receiptKey);
    if (!ReceiptValidator(config_.receiptKey).Validate(receipt).valid) {
        file_.Save(record_);  // the order id is used up either way
        EndPurchase();
        return FailPurchase(product, PurchaseFailureReason::SignatureInvalid,
                            "The receipt's signature is not valid.");
    }
    // Written before the delivery: once paid, a purchase survives a crash or a quit.
    record_.pending.push_back(PendingTransaction{id, product.id(), receipt});
    file_.Save(record_);
    queue_.Post([this, transactionId = std::string(id)] { Deliver(transactionId); },
                Now() + Seconds(config_.purchaseSeconds, 0.5));
}

// Hands one pending purchase to the game, for both new payments and those left from an earlier
// run. It takes an id because the record can change while the step is queued.
void PhoneStore::Deliver(const std::string& transactionId) {
    auto it = std::find_if(record_.pending.begin(), record_.pending.end(),
                           [&](const PendingTransaction& t) { return t.transactionId == transactionId; });
    if (it == record_.pending.end()) return;  // consumed meanwhile
    Product* product = products_.WithID(it->productId);
    if (!product) {
        Log::Warning("Store: the pending purchase " + transactionId + " is of " + it->productId +
                     ", which the game no longer sells; kept for a later run");
        return;
    }
    product->transactionId_ = it->transactionId;
    product->receipt_ = it->receipt;
    // Cleared before the listener is called, so ProcessPurchase can start a purchase of another
    // product. A delivery left from an earlier run does not end a different purchase that is under
    // way.
    if (purchasing_ == product) purchasing_ = nullptr;
    IStoreListener* listener = Listener();
    if (!listener) return;  // stays pending, delivered again at the next start
    // The listener may call ConfirmPendingPurchase in here and change the pending list, so the
    // iterator is not used after this call. If the entry is already gone, Consume does nothing.
    if (listener->ProcessPurchase(PurchaseEventArgs{*product}) == PurchaseProcessingResult::Complete)
        Consume(transactionId);
}

void PhoneStore::Consume(const std::string& transactionId) {
    const std::size_t before = record_.pending.size();
    std::erase_if(record_.pending,
                  [&](const PendingTransaction& t) { return t.transactionId == transactionId; });
    // Saves only when an entry was removed, so consuming the same id twice writes the file once.
    if (record_.pending.size() != before) file_.Save(record_);
}

// Finishes a purchase the listener answered with Pending. It matches the transaction id that
// Deliver put on the product, so a purchase not yet delivered cannot be confirmed.
void PhoneStore::ConfirmPendingPurchase(Product* product) {
    if (!product || !products_.Contains(product)) {
        Log::Warning("Store: a pending purchase was confirmed for a product this store does not list");
        return;
    }
    for (const PendingTransaction& t : record_.pending)
        if (t.transactionId == product->transactionID()) return Consume(t.transactionId);
    Log::Warning("Store: no pending purchase of " + product->id() + " to confirm");
}

void PhoneStore::FailPurchase(Product& product, PurchaseFailureReason reason, const std::string& message) {
    // Carries the product's id instead of a pointer and looks it up when the step runs; if the
    // product or the listener is gone by then, the report is dropped.
    PurchaseFailureDescription description{product.id(), reason, message};
    queue_.Post([this, description] {
        Product* failed = products_.WithID(description.productId);
        IStoreListener* listener = Listener();
        if (failed && listener) listener->OnPurchaseFailed(*failed, description);
    });
}

// Uses the same key as Pay and LoadTransactions, so the game's own check agrees with the store's.
ReceiptValidation PhoneStore::ValidateReceipt(std::string_view receipt) const {
    return ReceiptValidator(config_.receiptKey).Validate(receipt);
}

// Drives all the delays above: without this call no start-up completes, no scripted answer arrives
// and no purchase is delivered.
void PhoneStore::BeginFrame() {
    queue_.Dispatch(Now());
}

}  // namespace engine
