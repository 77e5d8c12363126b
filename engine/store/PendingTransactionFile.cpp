/*
 * Loads and saves the store's record of unconsumed purchases as one JSON file. Load sorts the file
 * into three cases, missing, unreadable and damaged, and in each of them hands back a fresh
 * record, so the caller gets no error to handle. The unreadable case also sets a flag that Save
 * checks, which ties the two together: a Save after a failed Load is refused.
 */
#include "engine/store/PendingTransactionFile.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

PendingTransactionFile::PendingTransactionFile(std::string folder) : folder_(std::move(folder)) {}

std::string PendingTransactionFile::path() const {
    return folder_.empty() ? std::string{} : (fs::path(folder_) / kFileName).string();
}

TransactionRecord PendingTransactionFile::Load() {
    TransactionRecord record;
    // Cleared on each call, so a later Load that can read the file lets Save write again.
    unreadable_ = false;
    if (!persistent()) return record;
    const std::string file = path();
    const AtomicFile::ReadResult read = AtomicFile::Read(file);
    if (read.status == AtomicFile::ReadResult::Status::Missing) return record;
    if (read.status == AtomicFile::ReadResult::Status::Failed) {
        // The purchases in it may be sound; this run must not write over them.
        unreadable_ = true;
        Log::Error("Store: could not read the transaction file " + file + " (" + read.error +
                   "); it is left as it is for this run");
        return record;
    }
    // With exceptions turned off, text that is not JSON gives a discarded value; is_object() is
    // then false and it takes the same path as a wrong layout.
    const nlohmann::json root = nlohmann::json::parse(read.text, nullptr, false);

    // Each contains() must come before its lookup, because operator[] on a const object needs an
    // existing key. A sequence of -1 or 1.5 is not unsigned and counts as damage.
    bool ok = root.is_object() && root.contains("nextSequence") &&
              root["nextSequence"].is_number_unsigned() && root.contains("pending") &&
              root["pending"].is_array();
    std::vector<PendingTransaction> pending;
    if (ok) {
        // One malformed entry condemns the whole file instead of being skipped, so a purchase is
        // not dropped silently.
        for (const nlohmann::json& entry : root["pending"]) {
            if (!entry.is_object() || !entry.contains("transactionId") ||
                !entry["transactionId"].is_string() || !entry.contains("productId") ||
                !entry["productId"].is_string() || !entry.contains("receipt") ||
                !entry["receipt"].is_string()) {
                ok = false;
                break;
            }
            pending.push_back(PendingTransaction{entry["transactionId"].get<std::string>(),
                                                 entry["productId"].get<std::string>(),
                                                 entry["receipt"].get<std::string>()});
        }
    }
    if (!ok) {
        const std::string aside = file + ".damaged";
        std::error_code ec;
        fs::rename(file, aside, ec);
        Log::Error("Store: the transaction file " + file + " is damaged; kept aside as " +
                   fs::path(aside).filename().string() + " and started empty");
        return record;
    }
    record.nextSequence = root["nextSequence"].get<std::uint64_t>();
    // Optional, unlike the fields above: without it the record keeps an empty id, which
    // PhoneStore::LoadTransactions fills in.
    if (root.contains("installId") && root["installId"].is_string()) record.installId = root["installId"].get<std::string>();
    record.pending = std::move(pending);
    return record;
}

bool PendingTransactionFile::Save(const TransactionRecord& record) const {
    if (!persistent()) return true;
    if (unreadable_) {
        Log::Error("Store: the transaction file " + path() + " could not be read at the start; not written");
        return false;
    }
    nlohmann::ordered_json root;
    root["nextSequence"] = record.nextSequence;
    root["installId"] = record.installId;
    root["pending"] = nlohmann::ordered_json::array();
    for (const PendingTransaction& t : record.pending)
        root["pending"].push_back(
            {{"transactionId", t.transactionId}, {"productId", t.productId}, {"receipt", t.receipt}});

    std::error_code ec;
    fs::create_directories(folder_, ec);
    std::string error;
    // Durable: this file holds purchases the player paid for.
    if (!AtomicFile::Write(path(), root.dump(2) + "\n", true, &error)) {
        Log::Error("Store: could not write the transaction file " + path() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
