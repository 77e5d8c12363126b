#include "game/persistence/FileDataHandler.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <stdexcept>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/BitMix.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/LinkSafeFile.h"
#include "engine/platform/LocalClock.h"
#include "game/persistence/SaveCode.h"
#include "game/persistence/SaveFieldReader.h"
#include "game/persistence/SaveTextEncoding.h"

namespace game {
namespace {

// The file's own keys, after the park's records.
constexpr const char* kVersionKey = "version";
constexpr const char* kSaveIdKey = "saveId";
constexpr const char* kGenerationKey = "generation";
constexpr const char* kChecksumKey = "checksum";
// Spaces per level of the pretty-printed file.
constexpr int kIndent = 4;

// A file written by a newer game: never loaded, never written over.
class NewerVersion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ChecksumOf(std::string_view compact) {
    char text[16];
    std::snprintf(text, sizeof text, "%08lx", SaveCode::Crc32(compact) & 0xffffffffUL);
    return text;
}

std::string Checksum(const nlohmann::ordered_json& json) { return ChecksumOf(json.dump()); }

// The compact text of a pretty-printed one: the same tokens without the spaces and line breaks
// between them (inside strings every character stays).
std::string Compact(std::string_view pretty) {
    std::string out;
    out.reserve(pretty.size());
    bool inString = false;
    bool escaped = false;
    for (const char c : pretty) {
        if (inString) {
            out += c;
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n') {
            out += c;
        }
    }
    return out;
}

void LogSaveError(const std::string& path, const std::string& description) {
    engine::Log::Error("Error saving to a file: " + path + "\n" + description);
}

}  // namespace

FileDataHandler::FileDataHandler(std::string dataDirpath, std::string dataFileName,
                                 bool useEncryption)
    : dataDirpath(std::move(dataDirpath)),
      dataFileName(std::move(dataFileName)),
      useEncryption(useEncryption) {}

std::string FileDataHandler::FullPath() const {
    return (std::filesystem::path(dataDirpath) / dataFileName).string();
}

engine::CrashSafeFile& FileDataHandler::File() {
    const std::string path = FullPath();
    if (!file_ || file_->path() != path) {
        file_.emplace(path, engine::CrashSafeFile::Options{syncToDisk});
        backupKnown_ = false;
        hasUnsynced_ = false;
    }
    return *file_;
}

std::string FileDataHandler::EncryptDecrypt(std::string_view data) const {
    return SaveTextEncoding::XorCharacters(data, useEncryptionCodeWord);
}

FileDataHandler::Copy FileDataHandler::Parse(std::string_view bytes) const {
    std::string text = SaveTextEncoding::DecodeFileText(bytes);
    if (useEncryption) text = EncryptDecrypt(text);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(text);
    if (!json.is_object()) throw SaveFormatError("the save: expected an object, found " + std::string(json.type_name()));
    Copy copy;
    if (const auto version = json.find(kVersionKey); version != json.end()) {
        if (!version->is_number_integer() || version->get<long long>() < 1)
            throw SaveFormatError("version: expected a whole number from 1");
        if (version->get<long long>() > kSaveVersion)
            throw NewerVersion("it comes from a newer version of the game (save version " +
                               std::to_string(version->get<long long>()) + ", this game reads " +
                               std::to_string(kSaveVersion) + ")");
    }
    if (const auto checksum = json.find(kChecksumKey); checksum != json.end()) {
        const std::string found = checksum->is_string() ? checksum->get<std::string>() : std::string();
        json.erase(checksum);
        if (found != Checksum(json)) throw SaveFormatError("it fails its checksum: a byte of it has changed");
        copy.checked = true;
    }
    if (const auto id = json.find(kSaveIdKey); id != json.end() && id->is_string()) copy.saveId = id->get<std::string>();
    if (const auto generation = json.find(kGenerationKey); generation != json.end() && generation->is_number_unsigned())
        copy.generation = generation->get<std::uint64_t>();
    for (const char* key : {kVersionKey, kSaveIdKey, kGenerationKey}) json.erase(key);
    copy.data = GameData::FromJson(json);
    copy.bytes.assign(bytes);
    return copy;
}

std::optional<FileDataHandler::Copy> FileDataHandler::TryParse(std::string_view bytes, const std::string& source) {
    try {
        std::optional<Copy> copy = Parse(bytes);
        copy->source = source;
        return copy;
    } catch (const NewerVersion& newer) {
        if (source == FullPath() && refused_.empty()) {
            refused_ = "Save file " + source + ": " + newer.what() +
                       "; it is left untouched, and nothing is saved while this game runs";
            engine::Log::Error("Error loading save file: " + source + "\n" + refused_);
        } else if (source != FullPath()) {
            engine::Log::Warning("Save copy " + source + " is ignored: " + newer.what());
        }
        return std::nullopt;
    } catch (const std::exception& failure) {
        engine::Log::Error("Error loading save file: " + source + "\n" + failure.what());
        return std::nullopt;
    }
}

std::string FileDataHandler::MakeSaveId() {
    if (newSaveId) return newSaveId();
    // The game's seed and the local clock: the same run of the simulator makes the same save, and
    // two runs at different moments (or with different seeds) make different ones. Without an
    // engine (a tool), a count tells apart the saves made in the same tick.
    static std::atomic<std::uint64_t> made{0};
    const std::uint64_t ticks = static_cast<std::uint64_t>(engine::LocalClock::Now().Ticks());
    const engine::Engine* running = engine::Engine::Current();
    const std::uint64_t count = running ? running->seed() * 0x9E3779B97F4A7C15ULL +
                                              static_cast<std::uint64_t>(engine::Time::frameCount())
                                        : ++made;
    const std::uint32_t high = engine::MixBits(static_cast<std::uint32_t>(ticks) ^ engine::MixBits(static_cast<std::uint32_t>(count)));
    const std::uint32_t low = engine::MixBits(static_cast<std::uint32_t>(ticks >> 32) ^ high ^ static_cast<std::uint32_t>(count << 16));
    char text[24];
    std::snprintf(text, sizeof text, "%08x%08x", high, low);
    return text;
}

void FileDataHandler::Adopt(const Copy& copy) {
    // An older game's file gets an identity at its first write.
    saveId_ = copy.saveId;
    generation_ = std::max(generation_, copy.generation);
}

std::string FileDataHandler::FileText(const GameData& data, const std::string& saveId, std::uint64_t generation) const {
    nlohmann::ordered_json json(data);
    json[kVersionKey] = kSaveVersion;
    json[kSaveIdKey] = saveId;
    json[kGenerationKey] = generation;
    if (json.contains(kChecksumKey)) {
        json[kChecksumKey] = Checksum(json);
        return json.dump(kIndent);
    }
    // Written once: the checksum, of the compact text, is the last key, so the pretty text
    // without it is closed again after it ("\n}" -> ",\n    \"checksum\": \"...\"\n}").
    std::string text = json.dump(kIndent);
    const std::string checksum = ChecksumOf(Compact(text));
    text.resize(text.size() - 2);
    text += ",\n";
    text.append(static_cast<std::size_t>(kIndent), ' ');
    text += '"';
    text += kChecksumKey;
    text += "\": \"";
    text += checksum;
    text += "\"\n}";
    return text;
}

std::string FileDataHandler::StandaloneFileText(const GameData& data) {
    std::string text = FileText(data, MakeSaveId(), 1) + "\n";
    return useEncryption ? EncryptDecrypt(text) : text;
}

bool FileDataHandler::OfSave(const Copy& entry, const Copy& reference, const char* what) const {
    if (!reference.checked || reference.saveId.empty()) return true;  // an older game's file: nothing to tie to
    if (entry.saveId == reference.saveId) return true;
    engine::Log::Warning(std::string(what) + " in " + entry.source + " belongs to another save (" +
                         (entry.saveId.empty() ? std::string("none") : entry.saveId) + ", not " + reference.saveId +
                         "); ignored");
    return false;
}

bool FileDataHandler::BelongsAfter(const Copy& entry, const Copy& reference, const char* what) const {
    if (!OfSave(entry, reference, what)) return false;
    if (!reference.checked || reference.saveId.empty()) return true;
    // The same generation is the same write: the journal's checksummed copy is its exact bytes.
    if (entry.generation < reference.generation) {
        engine::Log::Warning(std::string(what) + " in " + entry.source + " is older than " + reference.source +
                             " (generation " + std::to_string(entry.generation) + ", the file's " +
                             std::to_string(reference.generation) + "); ignored");
        return false;
    }
    return true;
}

std::optional<GameData> FileDataHandler::Restore(const Copy& copy) {
    engine::CrashSafeFile& file = File();
    Adopt(copy);
    std::string error;
    file.SizeFor(copy.bytes.size());  // looks at the file before writing it
    if (!file.Write(copy.bytes, error)) {
        NoteSaveFailed(FullPath(), error);
    } else {
        NoteSaveWorked();
        NoteWritten(copy.bytes);
    }
    std::string backupError;
    const bool backedUp = RefreshBackup(copy.bytes, syncToDisk, &backupError);
    if (!backedUp && file.journalFailure().empty()) LogSaveError(BackupPath(), backupError);
    NoteJournal(file, backedUp, backupError);
    return copy.data;
}

std::optional<GameData> FileDataHandler::Load() {
    const std::string fullPath = FullPath();
    engine::CrashSafeFile& file = File();
    // A file from a newer game stays as it is: nothing of this run goes near it.
    if (!refused_.empty()) return std::nullopt;
    // Temporary files of writes that a kill cut short hold nothing the files do not.
    for (const std::string& path : {fullPath, file.journalPath(), BackupPath()})
        engine::AtomicFile::RemoveLeftover(path);
    // A link in place of a copy is damage: never read nor written through, moved out of the way.
    engine::LinkSafeFile::KeepLinkAside(file.journalPath(), "Save journal");
    engine::LinkSafeFile::KeepLinkAside(BackupPath(), "Save backup");
    engine::CrashSafeFile::Content content = file.Read();
    auto taken = [&](const Copy& copy) {
        Adopt(copy);
        lastWritten_ = copy.bytes;
        RefreshBackup(copy.bytes, syncToDisk);
        return std::optional<GameData>(copy.data);
    };

    std::optional<Copy> saved;  // the file itself, read back
    // A file torn by a cut write is not read on its own: only the previous write, whole.
    const bool torn = content.interruptedWrite && !(content.journal.size() == 2 && content.bytes == content.journal[1]);
    if (content.readable && !torn) {
        saved = TryParse(content.bytes, fullPath);
        if (!refused_.empty()) return std::nullopt;
    }
    const bool apart = content.interruptedWrite || content.differsFromJournal;  // the file is not the journal's newest
    // The usual start: the file reads and is the journal's newest write.
    if (saved && !apart) return taken(*saved);

    std::error_code ignoredError;
    const bool backupThere =
        std::filesystem::symlink_status(BackupPath(), ignoredError).type() !=
        std::filesystem::file_type::not_found;
    std::string backupBytes;
    std::string ignored;
    const bool backupRead = engine::CrashSafeFile::ReadFile(BackupPath(), backupBytes, ignored);
    // What the backup holds is known now: a copy restored below is compared with it, not read again.
    backupKnown_ = backupRead;
    lastBackup_ = backupRead ? backupBytes : std::string();
    // The backup, when it reads, tells which save the folder holds.
    std::optional<Copy> backup;
    if (backupRead) {
        try {
            backup = Parse(backupBytes);
            backup->source = BackupPath();
        } catch (const std::exception&) {
        }
    }
    // The newest journal entry, read back, when it may stand for the save: of the file's save and
    // newer than it when the file reads, else of the backup's save.
    auto newestEntry = [&]() -> std::optional<Copy> {
        if (content.journal.empty()) return std::nullopt;
        std::optional<Copy> entry = TryParse(content.journal[0], file.journalPath());
        if (!entry) return std::nullopt;
        if (saved) return BelongsAfter(*entry, *saved, "The newest save journal entry") ? entry : std::nullopt;
        if (backup && !OfSave(*entry, *backup, "The newest save journal entry")) return std::nullopt;
        return entry;
    };

    std::vector<std::string> failed;  // contents already tried, so no copy is tried twice
    if (!content.exists) {
        // A link there is damage too: moved aside (the link, never what it names), with one warning.
        if (content.link) engine::LinkSafeFile::KeepLinkAside(fullPath, "Save file");
        // A missing save beside its copies is damage, not a first start.
        if (content.journal.empty() && !backupThere) return std::nullopt;
        if (!content.link) engine::Log::Warning("Save file " + fullPath + " is missing; looking for its copies");
    } else if (apart && (saved || content.readable)) {
        // The journal completes a write cut short, or holds the write a changed file lacks; a
        // whole file of its own save wins over an entry of another save or an older one.
        if (std::optional<Copy> entry = newestEntry()) {
            engine::Log::Warning("Save file " + fullPath +
                                 (content.interruptedWrite ? " was cut short while being written; completing it from "
                                                           : " differs from the last write recorded in ") +
                                 file.journalPath() + (content.interruptedWrite ? "" : "; loading that write instead"));
            if (content.differsFromJournal) KeepAside(fullPath, &content.bytes, "Changed save file");
            return Restore(*entry);
        }
        if (saved) return taken(*saved);
        failed.push_back(content.journal[0]);
        failed.push_back(content.bytes);
        // The whole of the last write, when the file is a cut one, else the file as it is.
        KeepAside(fullPath, content.interruptedWrite ? &content.journal[0] : &content.bytes, "Unreadable save file");
    } else if (content.readable) {
        failed.push_back(content.bytes);
        KeepAside(fullPath, &content.bytes, "Unreadable save file");
    } else {
        engine::Log::Error("Error loading save file: " + fullPath + "\n" + content.error);
        KeepAside(fullPath, nullptr, "Unreadable save file");
    }

    // The newest copy that reads replaces the file; only when none reads does a new game start.
    // Journal entries of another save than the backup's are not this folder's.
    std::vector<Copy> readable;
    std::vector<std::pair<std::string, std::string>> others;  // bytes, where from: tried as they are
    for (const std::string& entry : content.journal) {
        if (std::find(failed.begin(), failed.end(), entry) != failed.end()) {
            others.emplace_back(entry, file.journalPath());  // skipped below, but known to be there
            continue;
        }
        try {
            Copy copy = Parse(entry);
            copy.source = file.journalPath();
            if (backup && !OfSave(copy, *backup, "A save journal entry")) {
                failed.push_back(entry);
                others.emplace_back(entry, file.journalPath());
                continue;
            }
            readable.push_back(std::move(copy));
        } catch (const std::exception&) {
            others.emplace_back(entry, file.journalPath());  // its error is logged when it is tried
        }
    }
    if (backup) readable.push_back(*backup);
    // Newest generation first; among equals the journal before the backup.
    std::stable_sort(readable.begin(), readable.end(),
                     [](const Copy& a, const Copy& b) { return a.generation > b.generation; });
    std::vector<std::pair<std::string, std::string>> copies;
    for (const Copy& copy : readable) copies.emplace_back(copy.bytes, copy.source);
    for (auto& other : others) copies.push_back(std::move(other));
    if (backupRead && !backup) copies.emplace_back(std::move(backupBytes), BackupPath());
    return LoadFromCopies(std::move(copies), std::move(failed));
}

std::optional<GameData> FileDataHandler::LoadFromCopies(
    std::vector<std::pair<std::string, std::string>> copies, std::vector<std::string> failed) {
    const std::string fullPath = FullPath();
    std::vector<std::string> kept = failed;  // contents already kept aside with the save file
    for (const auto& [bytes, source] : copies) {
        if (std::find(failed.begin(), failed.end(), bytes) != failed.end()) continue;
        std::optional<Copy> copy = TryParse(bytes, source);
        if (!copy) {
            failed.push_back(bytes);
            continue;
        }
        engine::Log::Warning("Save file " + fullPath + " restored from " + source);
        return Restore(*copy);
    }
    // None reads. A new game follows and would overwrite the copies: move each one that holds
    // something not yet kept aside (another code word, say) out of its way.
    const std::string journalPath = File().journalPath();
    bool journalNew = false;
    bool backupNew = false;
    for (const auto& [bytes, source] : copies) {
        if (std::find(kept.begin(), kept.end(), bytes) != kept.end()) continue;
        (source == journalPath ? journalNew : backupNew) = true;
    }
    std::error_code ignored;
    auto there = [&ignored](const std::string& path) {
        return std::filesystem::symlink_status(path, ignored).type() !=
               std::filesystem::file_type::not_found;
    };
    // A copy that could not even be decoded is kept as well: it may still be of use to someone.
    if (journalNew || (there(journalPath) && std::none_of(copies.begin(), copies.end(),
                                                          [&](const auto& copy) {
                                                              return copy.second == journalPath;
                                                          })))
        KeepAside(journalPath, nullptr, "Unreadable save journal");
    if (backupNew || (there(BackupPath()) &&
                      std::none_of(copies.begin(), copies.end(),
                                   [&](const auto& copy) { return copy.second == BackupPath(); }))) {
        KeepAside(BackupPath(), nullptr, "Unreadable save backup");
        backupKnown_ = false;
    }
    return std::nullopt;
}

void FileDataHandler::KeepAside(const std::string& path, const std::string* bytes,
                                const char* what) {
    const std::string aside = engine::LinkSafeFile::AsideName(path);
    std::string error;
    bool kept = false;
    if (bytes) {
        // A copy: the file stays where it is until a good save replaces it.
        kept = engine::AtomicFile::Write(aside, *bytes, syncToDisk, &error);
    } else {
        // Unreadable where it is (too large, not a file): moved out of the way.
        std::error_code failure;
        std::filesystem::rename(path, aside, failure);
        kept = !failure;
        if (failure) error = failure.message();
    }
    if (kept)
        engine::Log::Warning(std::string(what) + " kept as " + aside);
    else
        engine::Log::Error(std::string("Could not keep ") + what + " " + path + " as " + aside +
                           "\n" + error);
}

void FileDataHandler::Save(const GameData& data) {
    const std::string fullPath = FullPath();
    if (!refused_.empty()) {
        NoteSaveFailed(fullPath, refused_);
        return;
    }
    try {
        engine::CrashSafeFile& file = File();
        if (saveId_.empty()) saveId_ = MakeSaveId();
        std::string text = FileText(data, saveId_, ++generation_);
        // Pad with spaces and a final line break to the file's size, so it is never truncated.
        const std::size_t size = file.SizeFor(text.size() + 1);
        if (!file.exists()) {
            // An existing file means an existing folder; otherwise make it, with its parents.
            std::error_code failure;
            const std::filesystem::path folder = std::filesystem::path(fullPath).parent_path();
            if (!folder.empty()) std::filesystem::create_directories(folder, failure);
            if (failure) {
                NoteSaveFailed(fullPath, failure.message());
                return;
            }
        }
        text.append(size - text.size() - 1, ' ');
        text += '\n';
        if (useEncryption) text = EncryptDecrypt(text);
        // While no journal guards the file, the backup takes the write first: a kill during the
        // file's write then falls back on it.
        std::string backupError;
        bool backedUp = !file.journalFailure().empty() && RefreshBackup(text, false, &backupError);
        std::string error;
        if (!file.Write(text, error)) {
            NoteSaveFailed(fullPath, error);
            return;
        }
        NoteSaveWorked();
        NoteWritten(text);
        if (!file.journalFailure().empty() && !backedUp)
            backedUp = RefreshBackup(text, false, &backupError);
        NoteJournal(file, backedUp, backupError);
        FlushIfDue();
    } catch (const std::exception& failure) {
        NoteSaveFailed(fullPath, failure.what());
    }
}

void FileDataHandler::NoteSaveFailed(const std::string& path, const std::string& description) {
    // One line per spell of failures: a full disk would otherwise log every gold coin.
    if (failedSaves_++ == 0) LogSaveError(path, description);
}

void FileDataHandler::NoteSaveWorked() {
    if (failedSaves_ == 0) return;
    engine::Log::Warning("Saving to " + FullPath() + " works again after " +
                         std::to_string(failedSaves_) + " failed writes");
    failedSaves_ = 0;
}

void FileDataHandler::NoteJournal(const engine::CrashSafeFile& file, bool backupWritten,
                                  const std::string& backupError) {
    if (file.journalFailure().empty()) {
        if (journalReported_)
            engine::Log::Warning("Save journal " + file.journalPath() + " works again");
        journalReported_ = false;
        return;
    }
    if (journalReported_) return;
    journalReported_ = true;
    std::string text = file.journalFailure() + "\nThe save " + FullPath() + " itself was written";
    if (backupWritten)
        text += ", and so is its backup " + BackupPath() + " at every write, which a crash during a "
                "write falls back on";
    else
        text += ", but its backup " + BackupPath() + " could not be (" + backupError +
                "): a crash during a write may lose the progress since the last backup";
    text += ". The journal is tried again every few seconds.";
    LogSaveError(file.journalPath(), text);
}

void FileDataHandler::NoteWritten(std::string_view bytes) {
    lastWritten_.assign(bytes);
    if (!hasUnsynced_) {
        hasUnsynced_ = true;
        firstUnsynced_ = Now();
    }
}

void FileDataHandler::FlushIfDue() {
    if (!hasUnsynced_) return;
    const double now = Now();
    // A clock that went back counts as due.
    if (now - firstUnsynced_ >= durableIntervalSeconds || now < firstUnsynced_) SyncNow();
}

double FileDataHandler::Now() const {
    if (secondsClock) return secondsClock();
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool FileDataHandler::SyncNow() {
    std::string error;
    if (!File().Sync(error)) {
        LogSaveError(FullPath(), error);
        return false;
    }
    hasUnsynced_ = false;
    return true;
}

bool FileDataHandler::Flush() {
    const bool synced = SyncNow();
    if (!lastWritten_.empty()) RefreshBackup(lastWritten_, syncToDisk);
    return synced;
}

bool FileDataHandler::RefreshBackup(std::string_view bytes, bool durable, std::string* why) {
    const std::string path = BackupPath();
    if (!backupKnown_) {
        std::string error;
        backupKnown_ = engine::CrashSafeFile::ReadFile(path, lastBackup_, error);
        if (!backupKnown_) lastBackup_.clear();
    }
    if (backupKnown_ && lastBackup_ == bytes) return true;
    std::string error;
    if (!engine::AtomicFile::Write(path, bytes, durable, &error)) {
        if (why) *why = error;
        else LogSaveError(path, error);
        return false;
    }
    lastBackup_ = std::string(bytes);
    backupKnown_ = true;
    return true;
}

}  // namespace game
