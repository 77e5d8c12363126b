#include "game/persistence/FileDataHandler.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LinkSafeFile.h"
#include "engine/platform/LocalClock.h"
#include "game/persistence/SaveTextEncoding.h"

namespace game {
namespace {

// Marks the names of kept-aside files, as the stored preferences mark theirs.
constexpr const char* kCorruptSuffix = ".corrupt-";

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

GameData FileDataHandler::Parse(std::string_view bytes) const {
    std::string text = SaveTextEncoding::DecodeFileText(bytes);
    if (useEncryption) text = EncryptDecrypt(text);
    return GameData::FromJsonText(text);
}

std::optional<GameData> FileDataHandler::TryParse(std::string_view bytes,
                                                  const std::string& source) const {
    try {
        return Parse(bytes);
    } catch (const std::exception& failure) {
        engine::Log::Error("Error loading save file: " + source + "\n" + failure.what());
        return std::nullopt;
    }
}

std::optional<GameData> FileDataHandler::Load() {
    const std::string fullPath = FullPath();
    engine::CrashSafeFile& file = File();
    // Temporary files of writes that a kill cut short hold nothing the files do not.
    for (const std::string& path : {fullPath, file.journalPath(), BackupPath()})
        engine::AtomicFile::RemoveLeftover(path);
    // A link in place of a copy is damage: never read nor written through, moved out of the way.
    engine::LinkSafeFile::KeepLinkAside(file.journalPath(), "Save journal");
    engine::LinkSafeFile::KeepLinkAside(BackupPath(), "Save backup");
    engine::CrashSafeFile::Content content = file.Read();
    std::error_code ignoredError;
    const bool backupThere =
        std::filesystem::symlink_status(BackupPath(), ignoredError).type() !=
        std::filesystem::file_type::not_found;

    // Puts `bytes`, a whole earlier write, back into the file and returns its data.
    auto restore = [&](const std::string& bytes, std::optional<GameData> data) {
        std::string error;
        file.SizeFor(bytes.size());  // looks at the file before writing it
        if (!file.Write(bytes, error)) {
            NoteSaveFailed(fullPath, error);
        } else {
            NoteSaveWorked();
            NoteWritten(bytes);
        }
        std::string backupError;
        const bool backedUp = RefreshBackup(bytes, syncToDisk, &backupError);
        if (!backedUp && file.journalFailure().empty()) LogSaveError(BackupPath(), backupError);
        NoteJournal(file, backedUp, backupError);
        return data;
    };

    std::vector<std::string> failed;  // contents already tried, so no copy is tried twice
    if (!content.exists) {
        // A missing save beside its copies is damage, not a first start.
        // A link there is damage too: moved aside (the link, never what it names), with one warning.
        if (content.link) engine::LinkSafeFile::KeepLinkAside(fullPath, "Save file");
        if (content.journal.empty() && !backupThere) return std::nullopt;
        if (!content.link) engine::Log::Warning("Save file " + fullPath + " is missing; looking for its copies");
    } else if (content.interruptedWrite) {
        // The game stopped while writing: the journal holds the whole of that write.
        engine::Log::Warning("Save file " + fullPath +
                             " was cut short while being written; completing it from " +
                             file.journalPath());
        if (std::optional<GameData> data = TryParse(content.journal[0], file.journalPath()))
            return restore(content.journal[0], std::move(data));
        failed.push_back(content.journal[0]);
        // The whole of the last write, not the cut file.
        KeepAside(fullPath, &content.journal[0], "Unreadable save file");
    } else if (content.readable) {
        if (content.differsFromJournal) {
            // Not what the game last wrote: a changed byte can leave valid JSON that holds a
            // state that never existed, so the checksummed journal entry wins.
            if (std::optional<GameData> data = TryParse(content.journal[0], file.journalPath())) {
                engine::Log::Warning("Save file " + fullPath +
                                     " differs from the last write recorded in " +
                                     file.journalPath() + "; loading that write instead");
                KeepAside(fullPath, &content.bytes, "Changed save file");
                return restore(content.journal[0], std::move(data));
            }
            failed.push_back(content.journal[0]);
        }
        if (std::optional<GameData> data = TryParse(content.bytes, fullPath)) {
            lastWritten_ = content.bytes;
            RefreshBackup(content.bytes, syncToDisk);
            return data;
        }
        failed.push_back(content.bytes);
        KeepAside(fullPath, &content.bytes, "Unreadable save file");
    } else {
        engine::Log::Error("Error loading save file: " + fullPath + "\n" + content.error);
        KeepAside(fullPath, nullptr, "Unreadable save file");
    }

    // The newest readable copy replaces the file; only when none reads does a new game start.
    std::vector<std::pair<std::string, std::string>> copies;  // bytes, where from
    for (std::string& entry : content.journal) copies.emplace_back(std::move(entry), file.journalPath());
    std::string backup;
    std::string ignored;
    if (engine::CrashSafeFile::ReadFile(BackupPath(), backup, ignored)) {
        copies.emplace_back(std::move(backup), BackupPath());
    }
    return LoadFromCopies(std::move(copies), std::move(failed));
}

std::optional<GameData> FileDataHandler::LoadFromCopies(
    std::vector<std::pair<std::string, std::string>> copies, std::vector<std::string> failed) {
    const std::string fullPath = FullPath();
    std::vector<std::string> kept = failed;  // contents already kept aside with the save file
    for (const auto& [bytes, source] : copies) {
        if (std::find(failed.begin(), failed.end(), bytes) != failed.end()) continue;
        std::optional<GameData> data = TryParse(bytes, source);
        if (!data) {
            failed.push_back(bytes);
            continue;
        }
        engine::Log::Warning("Save file " + fullPath + " restored from " + source);
        Save(*data);
        return data;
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
                                   [&](const auto& copy) { return copy.second == BackupPath(); })))
        KeepAside(BackupPath(), nullptr, "Unreadable save backup");
    return std::nullopt;
}

void FileDataHandler::KeepAside(const std::string& path, const std::string* bytes,
                                const char* what) {
    const std::string base =
        path + kCorruptSuffix +
        engine::DateTimeText::Format(engine::LocalClock::Now(), "yyyyMMdd-HHmmss", engine::CultureInfo{});
    std::string aside = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ignored)); ++n)
        aside = base + "-" + std::to_string(n);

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
    try {
        engine::CrashSafeFile& file = File();
        std::string text = data.ToJsonText();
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
