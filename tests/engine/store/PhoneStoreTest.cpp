/*
 * Runs the simulated phone store through engine frames and compares the exact calls its listener
 * receives. A test starts an engine and store over a folder of its own, initialises online
 * services and then purchasing, and buys through the controller handed to the listener. Answers
 * come on later frames, so the helpers run some time after each request. Starting again over the
 * same folder plays the part of restarting the app, which is how the tests check that paid but
 * unconsumed purchases survive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/store/PhoneStore.h"
#include "StoreTestListing.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// Records every call of the store as a line, and answers purchases as told.
class RecordingListener final : public IStoreListener {
public:
    void OnInitialized(StoreController& c, StoreExtensions& e) override {
        // Both pointers belong to the store of the current run. Start replaces the whole listener,
        // so they are null again until the next successful initialisation.
        controller = &c;
        extensions = &e;
        Note("initialized");
    }
    void OnInitializeFailed(InitializationFailureReason reason,
                            const std::optional<std::string>& message) override {
        Note(std::string("init failed ") + InitializationFailureReasonName(reason) + ": " +
             message.value_or(""));
    }
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
        Note("purchase " + purchase.purchasedProduct.id() + " " + purchase.purchasedProduct.transactionID());
        // Receipts are kept for purchases alone, so their indexes do not follow those of the
        // calls.
        receipts.push_back(purchase.purchasedProduct.receipt());
        // The answer decides what becomes of the transaction: Complete consumes it at once,
        // Pending keeps it on the device to be delivered again.
        return answer;
    }
    void OnPurchaseFailed(Product& product, PurchaseFailureReason reason) override {
        Note("failed " + product.id() + " " + PurchaseFailureReasonName(reason));
    }

    void Note(const std::string& line) {
        calls.push_back(line);
        // Holds the frame number of the call with the same index. Tests that clear the calls do
        // not clear this list, so the two match only as long as neither has been cleared.
        frames.push_back(Time::frameCount());
    }

    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    StoreController* controller = nullptr;
    StoreExtensions* extensions = nullptr;
    std::vector<std::string> calls;
    std::vector<std::uint64_t> frames;
    std::vector<std::string> receipts;
};

const char* const kPouch = "parkidle.gems.pouch";
const char* const kVault = "parkidle.gems.vault";

class PhoneStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        // The folder carries the test's name, so tests do not find each other's transactions. It
        // is emptied first in case an interrupted run left files behind.
        folder = fs::temp_directory_path() /
                 ("parkidle-store-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder);
    }
    void TearDown() override {
        // The store lives in the engine, so the pointer is dropped first, and the engine ends
        // before its data folder is deleted.
        store = nullptr;
        engine.reset();
        fs::remove_all(folder);
    }

    StoreConfig Config() {
        StoreConfig config;
        config.dataFolder = folder.string();
        // A fixed time, which the receipts must repeat exactly.
        config.clockMillis = [] { return std::int64_t{1700000000000}; };
        config.newInstallId = [] { return std::string("SIM"); };  // order ids the cases can name
        // The dialog is answered without a player. A test that wants to answer it by hand sets
        // None.
        config.scriptedAnswer = PurchaseDialogAnswer::Confirm;
        config.listingJson = std::string(kStoreTestListing);
        return config;
    }

    // A fresh run: a new engine and store over the same data folder.
    PhoneStore& Start(StoreConfig config) {
        store = nullptr;
        // The old engine ends, and its store with it, before a new one opens the same folder, as
        // when an app is closed and started again.
        engine.reset();
        engine.emplace();
        // This also puts the answer back to Complete, so a test that wants Pending must set it
        // again after each Start.
        listener = RecordingListener{};
        store = &engine->AddSystem<PhoneStore>(PhoneStore::kOrder, std::move(config));
        return *store;
    }

    // Online services, then purchasing for the listed packs, as the game starts them.
    void Initialize(SimulatedStoreUiMode mode = SimulatedStoreUiMode::StandardUser, bool services = true) {
        if (services) store->InitializeOnlineServices("production", nullptr);
        // Gives the online services time to answer, since purchasing refuses to start until they
        // are ready.
        engine->RunSeconds(0.3);
        PurchasingModule module = PurchasingModule::Standard();
        module.simulatedStoreUiMode = mode;
        ConfigurationBuilder builder(module);
        const ProductCatalog catalog = ProductCatalog::FromJson(kStoreTestListing);
        // The products come from the full test listing, whatever listing the store was configured
        // with. A test can therefore give the store a smaller listing and have the game ask for
        // products it does not sell.
        for (const ProductCatalogItem& item : catalog.allProducts()) builder.AddProduct(item.id, item.type);
        // The result reaches the listener on a later frame, hence the half second that follows.
        store->Initialize(listener, builder);
        engine->RunSeconds(0.5);
    }

    void Buy(const char* id) {
        // Needs a controller, so it can be called only after a successful initialisation.
        listener.controller->InitiatePurchase(std::string_view(id));
        // Long enough for the scripted answer, the payment and the delivery. At 0.6 s a purchase
        // is paid but not yet delivered, as a test below relies on.
        engine->RunSeconds(1.5);
    }

    std::string FileText() const {
        std::ifstream in(folder / PendingTransactionFile::kFileName);
        // The raw text of the transaction file, or an empty string when it cannot be opened.
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    TemporaryFolder temporary{"parkidle-store-"};
    fs::path folder{temporary.Path()};
    // Optional, so that a test can end one engine and build the next within the same fixture.
    std::optional<Engine> engine;
    PhoneStore* store = nullptr;
    RecordingListener listener;
};

TEST_F(PhoneStoreTest, InitializesWithLocalisedPrices) {
    Start(Config());
    bool servicesOk = false;
    store->InitializeOnlineServices("production", [&](bool ok, const std::string&) { servicesOk = ok; });
    engine->RunSeconds(0.3);
    EXPECT_TRUE(servicesOk);
    // This asks for the online services a second time, and the listener must still hear of just
    // one initialisation.
    Initialize();
    ASSERT_EQ(listener.calls, (std::vector<std::string>{"initialized"}));
    ASSERT_TRUE(listener.controller);
    const std::vector<Product*> products = listener.controller->products().all();
    ASSERT_EQ(products.size(), 2u);
    const Product& pouch = *products[0];
    EXPECT_EQ(pouch.id(), kPouch);
    EXPECT_TRUE(pouch.availableToPurchase());
    EXPECT_EQ(pouch.metadata().isoCurrencyCode, "USD");  // the current culture is en-US
    // The bare number for calculations; the string below is the same price formatted for display.
    EXPECT_EQ(pouch.metadata().localizedPrice.ToString(), "0.99");
    EXPECT_EQ(pouch.metadata().localizedPriceString, "$0.99");
    EXPECT_EQ(pouch.metadata().localizedTitle, "Pouch of Gems");
    EXPECT_EQ(listener.extensions->storeName(), "GooglePlay");

    // Another store region quotes its own currency.
    StoreConfig vietnam = Config();
    vietnam.region = "VN";
    Start(vietnam);
    Initialize();
    const Product& vault = *listener.controller->products().WithID(kVault);
    EXPECT_EQ(vault.metadata().isoCurrencyCode, "VND");
    // The literal is in two pieces because a hex escape takes in all hex digits that follow it, so
    // the 2 of the price would otherwise become part of the last escape.
    EXPECT_EQ(vault.metadata().localizedPriceString,
              "\xE2\x82\xAB"
              "2,399,000");
}

TEST_F(PhoneStoreTest, InitializationFailures) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*configure)(StoreConfig&);
        bool services;
        const char* call;
    };
    // Each case spoils one condition of an otherwise working store. Services never asked for and
    // services that cannot be reached end in the same message, and a damaged listing counts as one
    // that sells nothing.
    const Case cases[] = {
        {"no online services", [](StoreConfig&) {}, false,
         "init failed PurchasingUnavailable: Online services are not initialised."},
        {"online services unreachable", [](StoreConfig& c) { c.servicesReachable = false; }, true,
         "init failed PurchasingUnavailable: Online services are not initialised."},
        {"purchasing off", [](StoreConfig& c) { c.purchasingAvailable = false; }, true,
         "init failed PurchasingUnavailable: Purchasing is turned off on this device."},
        {"unknown app", [](StoreConfig& c) { c.appKnown = false; }, true,
         "init failed AppNotKnown: The store does not know this app."},
        {"nothing of ours is sold",
         [](StoreConfig& c) { c.listingJson = R"({"products": [{"id": "other"}]})"; }, true,
         "init failed NoProductsAvailable: None of the configured products is sold in this store."},
        {"the store's listing is damaged", [](StoreConfig& c) { c.listingJson = "{oops"; }, true,
         "init failed NoProductsAvailable: None of the configured products is sold in this store."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreConfig config = Config();
        c.configure(config);
        // Start brings a fresh listener, so the calls compared below belong to this case alone.
        Start(config);
        Initialize(SimulatedStoreUiMode::StandardUser, c.services);
        EXPECT_EQ(listener.calls, (std::vector<std::string>{c.call}));
        EXPECT_FALSE(store->initialized());
    }
}

TEST_F(PhoneStoreTest, PurchaseOutcomes) {
    struct Case {
        const char* name;
        PurchaseDialogAnswer answer;
        // A failure from the store after the player has confirmed: it overrides the Confirm
        // answer, so no purchase is delivered.
        std::optional<PurchaseFailureReason> storeFailure;
        std::string call;
    };
    const Case cases[] = {
        {"confirmed",
         PurchaseDialogAnswer::Confirm,
         {},
         std::string("purchase ") + kPouch + " GPA.SIM.000001"},
        {"cancelled", PurchaseDialogAnswer::Cancel, {}, std::string("failed ") + kPouch + " UserCancelled"},
        {"payment fails",
         PurchaseDialogAnswer::Fail,
         {},
         std::string("failed ") + kPouch + " PaymentDeclined"},
        {"store refuses", PurchaseDialogAnswer::Confirm, PurchaseFailureReason::Unknown,
         std::string("failed ") + kPouch + " Unknown"},
        {"store signs wrongly", PurchaseDialogAnswer::Confirm, PurchaseFailureReason::SignatureInvalid,
         std::string("failed ") + kPouch + " SignatureInvalid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Transactions and order numbers of an earlier case must not carry over, as the confirmed
        // case expects number 000001.
        fs::remove_all(folder);
        StoreConfig config = Config();
        config.scriptedAnswer = c.answer;
        config.scriptedFailure = c.storeFailure;
        Start(config);
        Initialize();
        // Drops the "initialized" line, leaving the outcome of the purchase alone to compare.
        listener.calls.clear();
        Buy(kPouch);
        EXPECT_EQ(listener.calls, (std::vector<std::string>{c.call}));
        EXPECT_FALSE(store->purchaseInProgress());
        EXPECT_FALSE(store->CurrentDialog());
        EXPECT_TRUE(store->pendingTransactions().empty()) << "consumed at once, or never paid";
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the line begins with "purchase". The failed cases have no receipt to check.
        if (c.call.rfind("purchase", 0) == 0) {
            ASSERT_EQ(listener.receipts.size(), 1u);
            const ReceiptValidation check = listener.extensions->ValidateReceipt(listener.receipts[0]);
            EXPECT_TRUE(check.valid) << check.error;
            EXPECT_EQ(check.fields.productId, kPouch);
            // The time given by the clock in Config.
            EXPECT_EQ(check.fields.purchaseTimeMillis, 1700000000000);
        }
    }
}

TEST_F(PhoneStoreTest, ThePlayerAnswersTheDialog) {
    StoreConfig config = Config();
    // With no scripted answer the dialog stays open, even after the two seconds below, until the
    // test answers it.
    config.scriptedAnswer = PurchaseDialogAnswer::None;
    Start(config);
    Initialize(SimulatedStoreUiMode::DeveloperUser);
    listener.calls.clear();
    listener.controller->InitiatePurchase(std::string_view(kVault));
    engine->RunSeconds(2.0);
    ASSERT_TRUE(store->CurrentDialog());
    EXPECT_EQ(store->CurrentDialog()->productId, kVault);
    EXPECT_EQ(store->CurrentDialog()->priceText, "$99.99");
    // The DeveloperUser mode lets the player choose which failure to report, which is used further
    // down.
    EXPECT_TRUE(store->CurrentDialog()->offersFailureChoices);

    // A second tap while the dialog is open is refused and leaves the first purchase as it is.
    listener.controller->InitiatePurchase(std::string_view(kVault));
    listener.controller->InitiatePurchase(std::string_view(kPouch));
    // Refusals also wait for the next frame before they reach the listener.
    engine->Step(kFrame);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{std::string("failed ") + kVault + " ExistingPurchasePending",
                                        std::string("failed ") + kPouch + " ExistingPurchasePending"}));
    ASSERT_TRUE(store->CurrentDialog());

    listener.calls.clear();
    // The reason chosen in the dialog is the one the listener gets.
    EXPECT_TRUE(
        store->AnswerPurchaseDialog(PurchaseDialogAnswer::Fail, PurchaseFailureReason::DuplicateTransaction));
    EXPECT_FALSE(store->AnswerPurchaseDialog(PurchaseDialogAnswer::Confirm)) << "answered already";
    engine->Step(kFrame);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{std::string("failed ") + kVault + " DuplicateTransaction"}));

    listener.calls.clear();
    listener.controller->InitiatePurchase(std::string_view(kVault));
    // No frame has run since the request, so the dialog must open within the call itself.
    EXPECT_TRUE(store->AnswerPurchaseDialog(PurchaseDialogAnswer::Confirm));
    EXPECT_TRUE(listener.calls.empty()) << "the delivery comes frames later, on the main thread";
    engine->RunSeconds(1.0);
    // Still number 000001: the purchase that failed above used up no order id.
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{std::string("purchase ") + kVault + " GPA.SIM.000001"}));
}

TEST_F(PhoneStoreTest, ReceiptTimesFollowTheDeviceClock) {
    // Takes the place of the device clock while it is in scope. It does not move with the engine's
    // frames, so the exact time can be expected.
    ManualClock clock(DateTime(2024, 1, 2, 0, 0, 0));
    StoreConfig config = Config();
    // Without a clock of its own the store falls back to the device's.
    config.clockMillis = nullptr;
    Start(config);
    Initialize();
    Buy(kPouch);
    ASSERT_EQ(listener.receipts.size(), 1u);
    // Midnight UTC on 2 January 2024 in milliseconds: 19724 days of 86400 seconds are 1704153600
    // seconds.
    EXPECT_EQ(store->ValidateReceipt(listener.receipts[0]).fields.purchaseTimeMillis, 1704153600000);
}

TEST_F(PhoneStoreTest, CallbacksComeAtTheStartOfLaterFrames) {
    Start(Config());
    Initialize(SimulatedStoreUiMode::Default);
    const std::uint64_t askedAt = Time::frameCount();
    listener.controller->InitiatePurchase(std::string_view(kPouch));
    EXPECT_EQ(listener.calls.size(), 1u);  // only "initialized"
    engine->RunSeconds(1.0);
    ASSERT_EQ(listener.calls.size(), 2u);
    // Index 1 is the purchase, after "initialized" at 0. The frame must be strictly later, so a
    // delivery in the asking frame would fail.
    EXPECT_GT(listener.frames[1], askedAt);
}

TEST_F(PhoneStoreTest, APendingPurchaseComesAgainAtEveryStartUntilConsumed) {
    Start(Config());
    Initialize();
    listener.answer = PurchaseProcessingResult::Pending;
    Buy(kPouch);
    ASSERT_EQ(listener.calls.back(), std::string("purchase ") + kPouch + " GPA.SIM.000001");
    ASSERT_EQ(store->pendingTransactions().size(), 1u);
    EXPECT_NE(FileText().find("GPA.SIM.000001"), std::string::npos) << "kept on the device";
    EXPECT_EQ(FileText().find("parkidle-simulated-store-receipt-key"), std::string::npos)
        << "the key is not written";

    // Not consumed: the same product cannot be bought again.
    Buy(kPouch);
    EXPECT_EQ(listener.calls.back(), std::string("failed ") + kPouch + " DuplicateTransaction");

    // The next run delivers it again, after the start-up; still pending, so it stays.
    Start(Config());
    // Set before Initialize, because the waiting purchase may be delivered while that still runs
    // its frames.
    listener.answer = PurchaseProcessingResult::Pending;
    Initialize();
    engine->Step(kFrame);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{
                                  "initialized", std::string("purchase ") + kPouch + " GPA.SIM.000001"}));

    // Confirmed now: gone from the file, and not delivered at the next start.
    listener.controller->ConfirmPendingPurchase(listener.controller->products().WithID(kPouch));
    // Confirming takes effect at once, without a frame in between.
    EXPECT_TRUE(store->pendingTransactions().empty());
    listener.answer = PurchaseProcessingResult::Complete;
    Buy(kPouch);
    // The number goes on from the earlier run although the list of pending transactions was empty,
    // so the count is kept apart from them.
    EXPECT_EQ(listener.calls.back(), std::string("purchase ") + kPouch + " GPA.SIM.000002")
        << "order ids never repeat across runs";

    Start(Config());
    Initialize();
    engine->RunSeconds(1.0);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized"}));
}

TEST_F(PhoneStoreTest, APurchaseQuitBeforeItsDeliveryIsNotLost) {
    Start(Config());
    Initialize();
    listener.controller->InitiatePurchase(std::string_view(kVault));
    // This time is tied to the store's own delays: it must fall after the payment and before the
    // delivery.
    engine->RunSeconds(0.6);  // answered and paid, not yet delivered
    // One pending entry also shows that nothing was delivered, since the listener answers Complete
    // and that would have consumed it.
    ASSERT_EQ(store->pendingTransactions().size(), 1u);
    Start(Config());
    Initialize();
    engine->Step(kFrame);
    // The same order id as before the restart: one payment, delivered late.
    EXPECT_EQ(listener.calls.back(), std::string("purchase ") + kVault + " GPA.SIM.000001");
}

TEST_F(PhoneStoreTest, ForgedOrDamagedTransactionFilesBuyNothing) {
    Start(Config());
    Initialize();
    // Left pending so that the file has a transaction to tamper with.
    listener.answer = PurchaseProcessingResult::Pending;
    Buy(kPouch);
    std::string text = FileText();

    // Someone edits the file to turn the pouch into the vault.
    {
        std::string forged = text;
        // Depends on the exact spacing in the file: if the text is not found, replace throws. Only
        // the entry's product id changes, while its receipt still names the pouch, and that
        // mismatch is what the store detects.
        forged.replace(forged.find("\"productId\": \"parkidle.gems.pouch\""),
                       std::string("\"productId\": \"parkidle.gems.pouch\"").size(),
                       "\"productId\": \"parkidle.gems.vault\"");
        // The stream is a temporary, so the file is flushed and closed before the next run reads
        // it.
        std::ofstream(folder / PendingTransactionFile::kFileName) << forged;
    }
    LogCapture log;
    Start(Config());
    Initialize();
    engine->RunSeconds(1.0);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized"}));
    EXPECT_EQ(
        log.Count(
            "Store: dropped the pending transaction GPA.SIM.000001: the receipt is for another purchase"),
        1);
    EXPECT_TRUE(store->pendingTransactions().empty());

    // A damaged file is kept aside and the store starts empty.
    std::ofstream(folder / PendingTransactionFile::kFileName) << "{ not json";
    Start(Config());
    Initialize();
    EXPECT_TRUE(fs::exists(folder / (std::string(PendingTransactionFile::kFileName) + ".damaged")));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is damaged; kept aside as store_transactions.json.damaged"));
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized"}));

    // A file that cannot be read at all is never written over: its purchases may be sound.
    fs::remove_all(folder / PendingTransactionFile::kFileName);
    // A folder in the file's place cannot be read or written as a file, which needs no change of
    // permissions.
    fs::create_directory(folder / PendingTransactionFile::kFileName);
    Start(Config());
    Initialize();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "it is left as it is for this run"));
    Buy(kPouch);
    // Purchases still work for this run. The number starts over at 000001 because no earlier count
    // could be read.
    EXPECT_EQ(listener.calls.back(), std::string("purchase ") + kPouch + " GPA.SIM.000001");
    EXPECT_TRUE(fs::is_directory(folder / PendingTransactionFile::kFileName));
}

TEST_F(PhoneStoreTest, PurchasesBeforeStartUpOrOfUnsoldProducts) {
    StoreConfig config = Config();
    // The store sells only the pouch; the game also configures the vault.
    config.listingJson = R"({"products": [{"id": "parkidle.gems.pouch", "prices": {"USD": "0.99"}}]})";
    Start(config);
    Initialize();
    Product* vault = listener.controller->products().WithID(kVault);
    // A product the game configured but the store does not sell is still listed, marked as
    // unavailable.
    ASSERT_TRUE(vault);
    EXPECT_FALSE(vault->availableToPurchase());
    listener.calls.clear();
    Buy(kVault);
    EXPECT_EQ(listener.calls,
              (std::vector<std::string>{std::string("failed ") + kVault + " ProductUnavailable"}));

    LogCapture log;
    listener.controller->InitiatePurchase(std::string_view("no.such.product"));
    // The cast selects the overload that takes a product; a bare nullptr does not say which one is
    // meant.
    listener.controller->InitiatePurchase(static_cast<Product*>(nullptr));
    // There is no product to name in a failure call, so these two requests are checked through the
    // log.
    EXPECT_EQ(log.Count("Store: no product no.such.product to purchase"), 1);
    EXPECT_EQ(log.Count("Store: a purchase was asked for no product"), 1);
}

TEST_F(PhoneStoreTest, ADestroyedListenerIsNotCalled) {
    // A listener that is an engine Object (a game component) is checked before every call.
    struct ObjectListener final : Object, IStoreListener {
        void OnInitialized(StoreController&, StoreExtensions&) override { ++calls; }
        void OnInitializeFailed(InitializationFailureReason, const std::optional<std::string>&) override {
            ++calls;
        }
        PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs&) override {
            ++calls;
            return PurchaseProcessingResult::Complete;
        }
        void OnPurchaseFailed(Product&, PurchaseFailureReason) override { ++calls; }
        int calls = 0;
    };
    Start(Config());
    // The start-up is written out because the fixture's Initialize would register its own
    // listener.
    store->InitializeOnlineServices("production", nullptr);
    engine->RunSeconds(0.3);
    auto gone = std::make_unique<ObjectListener>();
    store->Initialize(
        *gone,
        ConfigurationBuilder(PurchasingModule::Standard()).AddProduct(kPouch, ProductType::Consumable));
    // Deleted before a frame has run, so the result of the initialisation is still on its way to
    // it.
    gone.reset();
    engine->RunSeconds(1.0);  // would call the deleted listener
    // The store finishes its start-up even though there is nobody left to tell.
    EXPECT_TRUE(store->initialized());
}

}  // namespace
