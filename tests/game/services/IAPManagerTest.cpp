/*
 * Checks gem purchases against the simulated store, from the catalogue to the wallet, including
 * refusals and a payment left over from an earlier run. StoreRun builds the engine, store, shop,
 * wallet and IAPManager; the manager listens to the shop's purchase event only once its products
 * are in. A test therefore waits for that subscription, raises the event with Tap and steps frames
 * while the store's scripted dialog answers. The store's pending transactions and the purchase
 * ledger live in the data folder, so two StoreRuns on one folder act as a quit and a restart.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/store/PhoneStore.h"
#include "engine/ui/Resources.h"
#include "game/economy/GoldManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/InAppPuchasePopup.h"
#include "game/hud/PopupNoticeHelper.h"
#include "game/hud/UIManager.h"
#include "game/services/DefaultProductCatalog.h"
#include "game/services/IAPManager.h"
#include "support/EventRaise.h"

using namespace game;
using engine::GameObject;

namespace {

constexpr double kFrame = 1.0 / 30.0;

// The game's catalogue, listing the packs dearest first (the store keeps this order).
constexpr const char* kCatalogDearestFirst = R"({"products": [
  {"id": "parkidle.gems.vault", "type": "Consumable", "prices": {"USD": "99.99"}},
  {"id": "parkidle.gems.sack", "type": "Consumable", "prices": {"USD": "9.99"}},
  {"id": "parkidle.gems.pouch", "type": "Consumable", "prices": {"USD": "0.99"}}
]})";

// One run of the game against the simulated store, on a data folder that outlives the run.
class StoreRun {
public:
    // The order matters: the folder and catalogue are set before the engine starts, and the
    // manager comes last, when the store, shop and wallet exist. The config is a copy, so the
    // caller's stays as it was.
    StoreRun(const std::string& folder, engine::StoreConfig config) {
        config.dataFolder = folder;
        engine::DataFolder::SetOverride(folder);  // the purchase ledger lives beside the save
        config.region = "US";
        engine::Resources::AddText(IAPManager::kCatalogResource, kCatalogDearestFirst);
        engine.emplace();
        store = &engine->AddSystem<engine::PhoneStore>(engine::PhoneStore::kOrder, config);
        GameObject& hud = GameObject::Create("HUD");
        UIManager& ui = hud.AddComponent<UIManager>();
        shop = &GameObject::Create("Shop", &hud).AddComponent<InAppPuchasePopup>();
        ui.inAppPuschasePopup = shop;
        ui.noticeHelper = &hud.AddComponent<PopupNoticeHelper>();  // no template: notices reach the log
        // The shop's gem packs, cheapest first, as the scene fills them.
        CategoryGroup packs;
        packs.type = CategoryType::Ruby;
        // The packs run opposite to the catalogue, so pairing them by position would sell 100 gems
        // for 99.99.
        for (double gems : {100.0, 500.0, 5000.0}) {
            PuschaseItem item;
            item.value = gems;
            packs.itemList.push_back(item);
        }
        shop->iapList.push_back(packs);
        wallet = &GameObject::Create("Wallet").AddComponent<GoldManager>();
        // Set by hand, because this run has no save manager to load the gold.
        GameObject::Create("GameManager").AddComponent<GameManager>().goldLoaded = true;
        manager = &GameObject::Create("IAPManager").AddComponent<IAPManager>();
    }
    ~StoreRun() {
        // The engine goes first, so the systems and objects end while the folder override and
        // resources are still in place.
        engine.reset();
        engine::DataFolder::ClearOverride();
        engine::Resources::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // Adding a half rounds to the nearest frame: 1.0 s gives 30 frames even if the division lands
    // just under 30.
    void RunSeconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }
    // A listener on the purchase event is the sign that the manager is ready to take taps.
    bool Subscribed() const { return shop->onRubyPurchase.Count() > 0; }
    void WaitUntilSubscribed() {
        // Gives up after 120 frames, 4 s of game time. The assertion below leaves only this
        // helper; the calling test goes on.
        for (int i = 0; i < 120 && !Subscribed(); ++i) Step();
        ASSERT_TRUE(Subscribed());
    }

    // A gem-pack tap as the shop raises it; the outcome is recorded in `outcome`.
    void Tap(double price, double gems, std::vector<std::string>& outcome) {
        // The first callback ends the request and the second grants the gems, so `outcome` shows
        // their order as well. The callbacks may run in later frames: `gems` is copied, but
        // `outcome` is held by reference and must outlive the stepping.
        engine::EventTestRaise::Raise(
            shop->onRubyPurchase, price, gems, [&outcome] { outcome.push_back("complete"); },
            [&outcome, gems] { outcome.push_back("gems " + std::to_string(static_cast<int>(gems))); });
    }

    std::optional<engine::Engine> engine;
    engine::PhoneStore* store = nullptr;
    InAppPuchasePopup* shop = nullptr;
    IAPManager* manager = nullptr;
    GoldManager* wallet = nullptr;
};

// The dialog is answered after 0.2 s and the purchase takes 0.2 s more by default, so a test that
// runs 1.0 s after a tap sees the whole purchase.
engine::StoreConfig Confirming(double purchaseSeconds = 0.2) {
    engine::StoreConfig config;
    config.listingJson = std::string(DefaultProductCatalog::Json());
    config.servicesInitializeSeconds = 0.1;
    config.initializeSeconds = 0.1;
    config.purchaseSeconds = purchaseSeconds;
    config.scriptedAnswer = engine::PurchaseDialogAnswer::Confirm;
    config.scriptedAnswerSeconds = 0.2;
    return config;
}

class IAPManagerTest : public ::testing::Test {
protected:
    engine::TemporaryFolder folder;
};

TEST_F(IAPManagerTest, ProductsListedDearestFirstFillThePacksCheapestFirstOnePerFrame) {
    StoreRun run(folder.Path(), Confirming());
    // Stops at the first frame with an entry, so the single steps below can follow the products
    // one by one.
    for (int i = 0; i < 120 && run.manager->itemDict.empty(); ++i) run.Step();
    ASSERT_EQ(run.manager->itemDict.size(), 1u);
    EXPECT_EQ(run.manager->itemDict.begin()->first, 0.99);  // the cheapest comes first
    // Subscribing this early would let a tap arrive for a pack whose product is not in yet.
    EXPECT_FALSE(run.Subscribed());
    run.Step();
    ASSERT_EQ(run.manager->itemDict.size(), 2u);
    EXPECT_TRUE(run.manager->itemDict.count(9.99));
    run.Step();
    ASSERT_EQ(run.manager->itemDict.size(), 3u);
    EXPECT_EQ(run.manager->itemDict.at(99.99)->id(), "parkidle.gems.vault");
    EXPECT_TRUE(run.Subscribed());  // only after the last product

    EXPECT_EQ(run.store->environmentName(), "production");
}

TEST_F(IAPManagerTest, APurchaseMatchedByPriceCompletesThenGrantsAndIsConsumed) {
    StoreRun run(folder.Path(), Confirming());
    run.WaitUntilSubscribed();
    std::vector<std::string> outcome;
    run.Tap(9.99, 500, outcome);
    // No frame is stepped after the tap, so the dialog must open within the call itself.
    ASSERT_TRUE(run.store->CurrentDialog().has_value());
    EXPECT_EQ(run.store->CurrentDialog()->productId, "parkidle.gems.sack");
    EXPECT_TRUE(outcome.empty());
    run.RunSeconds(1.0);
    // The order is part of the check: the request ends before the gems are granted.
    EXPECT_EQ(outcome, (std::vector<std::string>{"complete", "gems 500"}));
    EXPECT_TRUE(run.store->pendingTransactions().empty());
}

TEST_F(IAPManagerTest, RefusedPurchasesUnlockTheShopAndGrantNothing) {
    struct Case {
        const char* name;
        engine::PurchaseDialogAnswer answer;
        const char* logged;
    };
    const Case cases[] = {
        {"cancelled", engine::PurchaseDialogAnswer::Cancel,
         "Purchase failed - Product: 'parkidle.gems.pouch', Purchase failure reason: UserCancelled, Purchase "
         "failure details: "},
        {"declined", engine::PurchaseDialogAnswer::Fail,
         "Purchase failed - Product: 'parkidle.gems.pouch', Purchase failure reason: PaymentDeclined,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own folder, so no store file or ledger passes from one case to the
        // next.
        engine::TemporaryFolder own;
        engine::StoreConfig config = Confirming();
        config.scriptedAnswer = c.answer;
        StoreRun run(own.Path(), config);
        run.WaitUntilSubscribed();
        // Starts after the subscription, so lines from the store's start cannot satisfy the check.
        engine::LogCapture log;
        std::vector<std::string> outcome;
        run.Tap(0.99, 100, outcome);
        run.RunSeconds(1.0);
        // The request still ends, which unlocks the shop, but no gems entry follows.
        EXPECT_EQ(outcome, std::vector<std::string>{"complete"});
        EXPECT_TRUE(log.Contains(c.logged));
        // The grant callback must be dropped, or a later delivery could run it for this refused
        // request.
        EXPECT_EQ(run.manager->OnPurchaseSuccess, nullptr);
    }
}

TEST_F(IAPManagerTest, APriceOfNoProductEndsTheRequestAtOnce) {
    StoreRun run(folder.Path(), Confirming());
    run.WaitUntilSubscribed();
    std::vector<std::string> outcome;
    // 1.49 matches none of the catalogue's prices, 0.99, 9.99 and 99.99, so the request must end
    // without a frame or a dialog.
    run.Tap(1.49, 150, outcome);
    EXPECT_EQ(outcome, std::vector<std::string>{"complete"});
    EXPECT_FALSE(run.store->CurrentDialog().has_value());
}

// A payment the game quit before receiving is granted at the next start, with a notice, and
// only then consumed; the same order put back in the store's file later pays nothing.
TEST_F(IAPManagerTest, APaymentLeftFromAnEarlierRunIsGrantedAtTheNextStartAndNeverTwice) {
    std::string paidFile;
    {
        // The answer comes at 0.2 s but delivery takes 30 s more, so stopping after 1.0 s leaves
        // the order paid and undelivered.
        StoreRun run(folder.Path(), Confirming(/*purchaseSeconds=*/30.0));
        run.WaitUntilSubscribed();
        std::vector<std::string> outcome;
        run.Tap(0.99, 100, outcome);
        run.RunSeconds(1.0);  // paid; the game quits before the delivery
        EXPECT_TRUE(outcome.empty());
        ASSERT_EQ(run.store->pendingTransactions().size(), 1u);
        // Copied while the order is still pending, and in binary so the bytes can be put back
        // exactly.
        std::ifstream in(folder.File(engine::PendingTransactionFile::kFileName), std::ios::binary);
        paidFile.assign(std::istreambuf_iterator<char>(in), {});
        ASSERT_FALSE(paidFile.empty());
    }
    // The order of the passes matters: the first grants the payment and records it, and the second
    // relies on that record.
    for (const bool replayed : {false, true}) {
        SCOPED_TRACE(replayed ? "the transaction file put back" : "the next start");
        if (replayed) {
            // Written before the StoreRun is built, so the store finds it on starting; the
            // temporary stream closes at the end of the statement, which flushes the bytes.
            std::ofstream(folder.File(engine::PendingTransactionFile::kFileName), std::ios::binary | std::ios::trunc)
                << paidFile;
        }
        // Opened before the run, because the restore happens during the start.
        engine::LogCapture log;
        StoreRun next(folder.Path(), Confirming());
        next.WaitUntilSubscribed();
        // The wallet starts empty in each run, so the replay shows 0 and not the 100 gems of the
        // pass before.
        EXPECT_DOUBLE_EQ(next.wallet->currentGem.getValue(), replayed ? 0.0 : 100.0);
        EXPECT_EQ(log.Contains("Purchase restored: +100 gems"), !replayed);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "was granted before; refused"), replayed);
        // Holds for the refused order too; left pending, it would come back at the next start.
        EXPECT_TRUE(next.store->pendingTransactions().empty());  // confirmed to the store
        EXPECT_FALSE(next.store->CurrentDialog().has_value());   // no second payment
    }
}

TEST_F(IAPManagerTest, AStoreThatCannotStartIsLoggedAndNeverSubscribes) {
    engine::StoreConfig config = Confirming();
    config.purchasingAvailable = false;
    engine::LogCapture log;
    StoreRun run(folder.Path(), config);
    // Ten times the 0.2 s that the two start delays add up to, so a late subscription would show.
    run.RunSeconds(2.0);
    EXPECT_TRUE(log.Contains("Purchasing failed to initialize. Reason: PurchasingUnavailable. More details: "));
    EXPECT_FALSE(run.Subscribed());
    EXPECT_TRUE(run.manager->itemDict.empty());
}

}  // namespace
