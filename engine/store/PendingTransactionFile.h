#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A purchase the player paid for that the game has not yet confirmed as consumed.
struct PendingTransaction {
    std::string transactionId;
    std::string productId;
    std::string receipt;
};

// What the store keeps on the device between runs.
struct TransactionRecord {
    std::uint64_t nextSequence = 1;           // numbers the store's order ids, so no id repeats across runs
    // Random, made when the file is made: part of every order id, so the ids of a store whose
    // file was lost (its numbers starting again) never repeat the ids granted before.
    std::string installId;
    std::vector<PendingTransaction> pending;  // in purchase order
};

// The store's small file in the data folder, written whole and durably in one step (AtomicFile):
// a crash mid-write leaves the old file or the new one, never half of one.
class PendingTransactionFile {
public:
    static constexpr const char* kFileName = "store_transactions.json";

    // An empty folder keeps nothing: Load gives an empty record and Save writes nothing.
    explicit PendingTransactionFile(std::string folder);

    // A missing file is an empty record. A damaged one is logged and kept aside under
    // "<name>.damaged" (its purchases are not lost to a later look), and the record starts empty.
    // One that cannot be read at all is logged and left alone: Save then refuses to replace it.
    TransactionRecord Load();
    // False (and an error in the log) when the file could not be written.
    bool Save(const TransactionRecord& record) const;

    bool persistent() const { return !folder_.empty(); }
    std::string path() const;

private:
    std::string folder_;
    bool unreadable_ = false;  // the last Load could not read the file
};

}  // namespace engine
