#include "engine/store/PendingTransactionFile.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

PendingTransactionFile::PendingTransactionFile(std::string folder) : folder_(std::move(folder)) {}

std::string PendingTransactionFile::path() const {
    return folder_.empty() ? std::string{} : (fs::path(folder_) / kFileName).string();
}

TransactionRecord PendingTransactionFile::Load() const {
    TransactionRecord record;
    if (!persistent()) return record;
    const fs::path file = path();
    std::error_code ec;
    if (!fs::exists(file, ec)) return record;

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json root = nlohmann::json::parse(text.str(), nullptr, false);

    bool ok = !in.bad() && root.is_object() && root.contains("nextSequence") &&
              root["nextSequence"].is_number_unsigned() && root.contains("pending") &&
              root["pending"].is_array();
    std::vector<PendingTransaction> pending;
    if (ok) {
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
        const fs::path aside = file.string() + ".damaged";
        fs::rename(file, aside, ec);
        Log::Error("Store: the transaction file " + file.string() + " is damaged; kept aside as " +
                   aside.filename().string() + " and started empty");
        return record;
    }
    record.nextSequence = root["nextSequence"].get<std::uint64_t>();
    record.pending = std::move(pending);
    return record;
}

bool PendingTransactionFile::Save(const TransactionRecord& record) const {
    if (!persistent()) return true;
    nlohmann::ordered_json root;
    root["nextSequence"] = record.nextSequence;
    root["pending"] = nlohmann::ordered_json::array();
    for (const PendingTransaction& t : record.pending)
        root["pending"].push_back(
            {{"transactionId", t.transactionId}, {"productId", t.productId}, {"receipt", t.receipt}});

    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path file = path();
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        out.flush();
        if (!out) {
            Log::Error("Store: could not write the transaction file " + temporary.string());
            fs::remove(temporary, ec);
            return false;
        }
    }
    fs::rename(temporary, file, ec);
    if (ec) {
        Log::Error("Store: could not replace the transaction file " + file.string() + ": " + ec.message());
        fs::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace engine
