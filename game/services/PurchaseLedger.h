#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <unordered_set>

#include "engine/platform/CrashSafeFile.h"

namespace game {

// The order ids of the store purchases already granted, kept in the save's data folder so
// that a purchase the store delivers again (a transaction file put back, a redelivery after a
// crash) is refused instead of paying twice. Written with the save file's crash-safe write and
// bounded to the newest kCapacity ids; loaded from every copy that reads (the file and each entry
// of its journal), so a damaged file loses no id its journal holds. The save keeps the ids of
// its own grants too (GameData::grantedOrders), written in one record with the gems.
//
// It guards against honest repeats only: a player who controls the files can remove an id as
// easily as put a transaction back. A real store checks its receipts on its own side.
class PurchaseLedger {
public:
    static constexpr const char* kFileName = "purchase_ledger.json";
    static constexpr std::size_t kCapacity = 1000;

    // An empty folder keeps the ids in memory only. `syncToDisk` off only in tests: each grant
    // then survives a crash of the game but not a power loss.
    explicit PurchaseLedger(const std::string& folder, bool syncToDisk = true);

    bool Contains(const std::string& orderId) const;
    // Records the id (the oldest goes past kCapacity) and writes the file; false when the file
    // could not be written, which is logged.
    bool Add(const std::string& orderId);
    const std::deque<std::string>& orderIds() const { return ids_; }

private:
    void Load();

    std::deque<std::string> ids_;  // oldest first
    std::unordered_set<std::string> known_;
    std::optional<engine::CrashSafeFile> file_;  // none without a folder
};

}  // namespace game
