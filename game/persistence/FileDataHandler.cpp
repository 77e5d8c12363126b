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

CrashSafeFile& FileDataHandler::File() {
    const std::string path = FullPath();
    if (!file_ || file_->path() != path) {
        file_.emplace(path, CrashSafeFile::Options{syncToDisk});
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
    CrashSafeFile& file = File();
    CrashSafeFile::Content content = file.Read();
    if (!content.exists) return std::nullopt;

    std::vector<std::string> failed;  // contents already tried, so no copy is tried twice
    if (content.interruptedWrite) {
        // The game stopped while writing: the journal holds the whole of that write.
        engine::Log::Warning("Save file " + fullPath +
                             " was cut short while being written; completing it from " +
                             file.journalPath());
        if (std::optional<GameData> data = TryParse(content.journal[0], file.journalPath())) {
            std::string error;
            file.SizeFor(content.journal[0].size());  // looks at the file before writing it
            if (!file.Write(content.journal[0], error)) LogSaveError(fullPath, error);
            else NoteWritten(content.journal[0]);
            RefreshBackup(content.journal[0]);
            return data;
        }
        failed.push_back(content.journal[0]);
        KeepAside(&content.journal[0]);  // the whole of the last write, not the cut file
    } else if (content.readable) {
        if (std::optional<GameData> data = TryParse(content.bytes, fullPath)) {
            lastWritten_ = content.bytes;
            RefreshBackup(content.bytes);
            return data;
        }
        failed.push_back(content.bytes);
        KeepAside(&content.bytes);
    } else {
        engine::Log::Error("Error loading save file: " + fullPath + "\n" + content.error);
        KeepAside(nullptr);
    }

    // The newest readable copy replaces the file; only when none reads does a new game start.
    std::vector<std::pair<std::string, std::string>> copies;  // bytes, where from
    for (std::string& entry : content.journal) copies.emplace_back(std::move(entry), file.journalPath());
    std::string backup;
    std::string ignored;
    if (CrashSafeFile::ReadFile(BackupPath(), backup, ignored)) {
        copies.emplace_back(std::move(backup), BackupPath());
    }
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
    return std::nullopt;
}

void FileDataHandler::KeepAside(const std::string* bytes) {
    const std::string fullPath = FullPath();
    const std::string base =
        fullPath + kCorruptSuffix +
        engine::DateTimeText::Format(engine::LocalClock::Now(), "yyyyMMdd-HHmmss", engine::CultureInfo{});
    std::string aside = base;
    std::error_code ignored;
    for (int n = 2; std::filesystem::exists(aside, ignored); ++n) aside = base + "-" + std::to_string(n);

    std::string error;
    bool kept = false;
    if (bytes) {
        // A copy: the file stays where it is until a good save replaces it.
        kept = engine::AtomicFile::Write(aside, *bytes, syncToDisk, &error);
    } else {
        // Unreadable where it is (too large, not a file): moved out of the way.
        std::error_code failure;
        std::filesystem::rename(fullPath, aside, failure);
        kept = !failure;
        if (failure) error = failure.message();
    }
    if (kept)
        engine::Log::Warning("Unreadable save file kept as " + aside);
    else
        engine::Log::Error("Could not keep the unreadable save file " + fullPath + " as " + aside +
                           "\n" + error);
}

void FileDataHandler::Save(const GameData& data) {
    const std::string fullPath = FullPath();
    try {
        CrashSafeFile& file = File();
        std::string text = data.ToJsonText();
        // Pad with spaces and a final line break to the file's size, so it is never truncated.
        const std::size_t size = file.SizeFor(text.size() + 1);
        if (!file.exists()) {
            // An existing file means an existing folder; otherwise make it, with its parents.
            std::error_code failure;
            const std::filesystem::path folder = std::filesystem::path(fullPath).parent_path();
            if (!folder.empty()) std::filesystem::create_directories(folder, failure);
            if (failure) {
                LogSaveError(fullPath, failure.message());
                return;
            }
        }
        text.append(size - text.size() - 1, ' ');
        text += '\n';
        if (useEncryption) text = EncryptDecrypt(text);
        std::string error;
        if (!file.Write(text, error)) {
            LogSaveError(fullPath, error);
            return;
        }
        NoteWritten(text);
        FlushIfDue();
    } catch (const std::exception& failure) {
        LogSaveError(fullPath, failure.what());
    }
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
    if (!lastWritten_.empty()) RefreshBackup(lastWritten_);
    return synced;
}

void FileDataHandler::RefreshBackup(std::string_view bytes) {
    const std::string path = BackupPath();
    if (!backupKnown_) {
        std::string error;
        backupKnown_ = CrashSafeFile::ReadFile(path, lastBackup_, error);
        if (!backupKnown_) lastBackup_.clear();
    }
    if (backupKnown_ && lastBackup_ == bytes) return;
    std::string error;
    if (!engine::AtomicFile::Write(path, bytes, syncToDisk, &error)) {
        LogSaveError(path, error);
        return;
    }
    lastBackup_ = std::string(bytes);
    backupKnown_ = true;
}

}  // namespace game
