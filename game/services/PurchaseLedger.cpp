#include "game/services/PurchaseLedger.h"

#include <filesystem>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace game {
namespace {

constexpr int kFileVersion = 1;
constexpr std::size_t kMaxOrderIdLength = 200;  // a store's ids are short; longer ones are damage

}  // namespace

PurchaseLedger::PurchaseLedger(const std::string& folder, bool syncToDisk) {
    if (folder.empty()) return;
    file_.emplace((std::filesystem::path(folder) / kFileName).string(), engine::CrashSafeFile::Options{syncToDisk});
    Load();
}

bool PurchaseLedger::Contains(const std::string& orderId) const { return known_.count(orderId) > 0; }

void PurchaseLedger::Load() {
    const engine::CrashSafeFile::Content content = file_->Read();
    // The newest whole copy that reads is the ledger: the journal's newest entry, else the file,
    // else the journal's older entry. A file that differs from the journal (a changed byte) adds
    // its ids too: an id in any copy may have been granted, and refusing it again costs nothing.
    std::vector<std::pair<const std::string*, std::string>> copies;  // text, where from, newest first
    const bool fileWhole = content.readable && !content.interruptedWrite;
    if (!content.journal.empty()) copies.emplace_back(&content.journal[0], file_->journalPath());
    if (fileWhole) copies.emplace_back(&content.bytes, file_->path());
    if (content.journal.size() > 1) copies.emplace_back(&content.journal[1], file_->journalPath());
    if (content.exists && !content.readable)
        engine::Log::Error("Purchase ledger: could not read " + file_->path() + ": " + content.error);
    bool damaged = false;
    bool primary = false;  // the newest copy that reads is in
    for (const auto& [text, source] : copies) {
        const bool isFile = text == &content.bytes;
        if (primary && !(isFile && content.differsFromJournal)) continue;
        try {
            const nlohmann::json json = nlohmann::json::parse(*text);
            for (const nlohmann::json& id : json.at("orderIds")) {
                if (!id.is_string() || id.get_ref<const std::string&>().empty() ||
                    id.get_ref<const std::string&>().size() > kMaxOrderIdLength) {
                    engine::Log::Warning("Purchase ledger: skipped an entry that is not an order id");
                    continue;
                }
                const std::string& orderId = id.get_ref<const std::string&>();
                if (known_.insert(orderId).second) ids_.push_back(orderId);
            }
            primary = true;
        } catch (const std::exception& failure) {
            damaged = true;
            engine::Log::Error("Purchase ledger: " + source + " is damaged: " + failure.what());
        }
    }
    if (damaged && !ids_.empty())
        engine::Log::Warning("Purchase ledger: " + std::to_string(ids_.size()) + " order ids kept from the copies that read");
    while (ids_.size() > kCapacity) {
        known_.erase(ids_.front());
        ids_.pop_front();
    }
}

bool PurchaseLedger::Add(const std::string& orderId) {
    if (orderId.empty() || !known_.insert(orderId).second) return true;
    ids_.push_back(orderId);
    while (ids_.size() > kCapacity) {
        known_.erase(ids_.front());
        ids_.pop_front();
    }
    if (!file_) return true;
    nlohmann::json json;
    json["version"] = kFileVersion;
    json["orderIds"] = ids_;
    std::string text = json.dump();
    // Padded to the file's size with spaces and a line break: the crash-safe write never shrinks it.
    const std::size_t size = file_->SizeFor(text.size() + 1);
    text.append(size - text.size() - 1, ' ');
    text += '\n';
    std::string error;
    // Synced at once: a purchase is rare, and the ledger must not lose one that the store was told of.
    if (!file_->Write(text, error) || !file_->Sync(error)) {
        engine::Log::Error("Purchase ledger: could not write " + file_->path() + ": " + error);
        return false;
    }
    return true;
}

}  // namespace game
