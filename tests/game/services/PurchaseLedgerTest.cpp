/*
 * Checks through real files in a temporary folder that a ledger reloads its orders in a new
 * instance, drops the oldest beyond capacity and recovers from unreadable content.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/services/PurchaseLedger.h"

using game::PurchaseLedger;

namespace {

TEST(PurchaseLedger, RemembersGrantedOrdersAcrossRunsUpToItsCapacity) {
    engine::TemporaryFolder folder;
    {
        PurchaseLedger ledger(folder.Path(), false);
        for (std::size_t i = 0; i < PurchaseLedger::kCapacity + 5; ++i) ASSERT_TRUE(ledger.Add("GPA." + std::to_string(i)));
        // Five adds beyond capacity have pushed out GPA.0 to GPA.4. Were this repeat stored as a
        // new entry, GPA.5 would go too and the check below would fail.
        EXPECT_TRUE(ledger.Add("GPA.7"));  // already there: nothing changes
    }
    PurchaseLedger again(folder.Path(), false);
    EXPECT_EQ(again.orderIds().size(), PurchaseLedger::kCapacity);
    EXPECT_FALSE(again.Contains("GPA.4"));  // the oldest went
    EXPECT_TRUE(again.Contains("GPA.5"));
    EXPECT_TRUE(again.Contains("GPA." + std::to_string(PurchaseLedger::kCapacity + 4)));
}

TEST(PurchaseLedger, ADamagedFileIsLoggedAndReplacedByTheNextGrant) {
    engine::TemporaryFolder folder;
    // The temporary stream closes at the end of this statement, so the cut-off text is on disk
    // before the ledger opens.
    std::ofstream(folder.File(PurchaseLedger::kFileName)) << "{\"orderIds\": [\"GPA.1\", 7";
    engine::LogCapture log;
    PurchaseLedger ledger(folder.Path(), false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "is damaged"));
    EXPECT_TRUE(ledger.orderIds().empty());
    ASSERT_TRUE(ledger.Add("GPA.2"));
    EXPECT_TRUE(PurchaseLedger(folder.Path(), false).Contains("GPA.2"));
}

}  // namespace
