#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScriptPlayWorld.h"
#include "engine/store/PendingTransactionFile.h"
#include "engine/store/PhoneStore.h"
#include "game/services/PurchaseLedger.h"
#include "support/FileBytes.h"

namespace {

using nlohmann::ordered_json;
namespace fs = std::filesystem;

// Gem packs bought through the shop and the store, across the ways a player's files can end up
// after a kill or a lost file: the gems of a paid pack arrive once, never twice, never lost.
class GemPurchase : public sim::test::ScriptPlayWorld {
protected:
    double Gems() { return State()["gem"].get<double>(); }
    // Opens the shop and buys its first gem pack, the player confirming the payment. Stops once
    // the payment is in the store's file, before the game hears of it, and returns that file.
    std::string PayForAPack() {
        EXPECT_TRUE(AdvanceUntil([](const ordered_json&) { return engine::PhoneStore::Get().initialized(); }, 10, 0.5));
        Do("advance 2");  // the shop gets its prices
        Do("store answer confirm");
        Do("tap ShopButton");
        Do("advance 1");
        EXPECT_TRUE(Do("tap ShopItem2Buy")["tapped"].get<bool>());
        EXPECT_TRUE(AdvanceUntil([](const ordered_json&) { return !engine::PhoneStore::Get().pendingTransactions().empty(); },
                                 5, 1.0 / 30));
        return support::ReadBytes(StoreFile());
    }
    void Deliver() {
        AdvanceUntil([](const ordered_json&) {
            return engine::PhoneStore::Get().pendingTransactions().empty() && !engine::PhoneStore::Get().purchaseInProgress();
        }, 10, 0.5);
    }
    // A first session: the player buys a pack, it is delivered, and the game ends.
    struct Bought {
        double before = 0;  // the gems before the pack
        double pack = 0;    // the gems it paid
        std::string paid;   // the store's file once the payment was in, before the game heard of it
    };
    void BuyAPackAndQuit(Bought& bought) {
        ASSERT_TRUE(StartPlaying());
        bought.before = Gems();
        bought.paid = PayForAPack();
        Deliver();
        bought.pack = Gems() - bought.before;
        ASSERT_GT(bought.pack, 0.0);
        session_.reset();
    }
    std::string StoreFile() const { return folder_.File(engine::PendingTransactionFile::kFileName); }
    std::string LedgerFile() const { return folder_.File(game::PurchaseLedger::kFileName); }
    // Starts the game again and lets the store deliver what it still holds.
    void RestartAndSettle() {
        Do("restart");
        ASSERT_TRUE(StartPlaying());
        ASSERT_TRUE(AdvanceUntil([](const ordered_json&) { return engine::PhoneStore::Get().initialized(); }, 10, 0.5));
        Do("advance 3");
    }
};

// Killed after the grant was saved, before the ledger or the store heard of it: the store
// delivers the paid order again at the next start, and it is refused.
TEST_F(GemPurchase, AKillBetweenTheGrantAndTheConfirmationGrantsOnce) {
    Bought bought;
    ASSERT_NO_FATAL_FAILURE(BuyAPackAndQuit(bought));
    // What the files held at the kill: the save with the gems; the store's file and the ledger
    // not yet written.
    support::WriteBytes(StoreFile(), bought.paid);
    fs::remove(LedgerFile());
    fs::remove(LedgerFile() + ".journal");
    RestartAndSettle();
    EXPECT_EQ(Gems(), bought.before + bought.pack);
    EXPECT_TRUE(engine::PhoneStore::Get().pendingTransactions().empty());
}

// The store's file is lost (a cleaned folder): its order numbers start again, and a new paid
// order must not be taken for one granted before.
TEST_F(GemPurchase, APurchaseAfterTheStoreLostItsFileIsGranted) {
    Bought bought;
    ASSERT_NO_FATAL_FAILURE(BuyAPackAndQuit(bought));
    fs::remove(StoreFile());
    RestartAndSettle();
    Do("tap ShopCloseButton");
    PayForAPack();
    Deliver();
    EXPECT_EQ(Gems(), bought.before + 2 * bought.pack);
}

// A flipped bit in the ledger, its journal intact, and an old order put back in the store's
// file: the order is still known, and refused.
TEST_F(GemPurchase, TheLedgerRecoversFromItsJournal) {
    Bought bought;
    ASSERT_NO_FATAL_FAILURE(BuyAPackAndQuit(bought));
    std::string ledger = support::ReadBytes(LedgerFile());
    ASSERT_NE(ledger.find("GPA"), std::string::npos);
    ledger[ledger.find("GPA")] ^= 0x01;
    support::WriteBytes(LedgerFile(), ledger);
    EXPECT_TRUE(game::PurchaseLedger(folder_.Path(), false).Contains(
        ordered_json::parse(bought.paid)["pending"][0]["transactionId"].get<std::string>()));
    support::WriteBytes(StoreFile(), bought.paid);
    RestartAndSettle();
    EXPECT_EQ(Gems(), bought.before + bought.pack);
}

}  // namespace
