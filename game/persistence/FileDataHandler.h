#pragma once

#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/platform/CrashSafeFile.h"
#include "game/persistence/GameData.h"

namespace game {

// Reads and writes the save file: the JSON text of GameData at dataDirpath/dataFileName,
// optionally XOR-scrambled with a code word.
//
// Progress is never lost to a bad file or a kill:
// - Every write is crash-safe and in place (CrashSafeFile): a kill at any moment leaves the
//   previous or the new save, never a torn one.
// - Writes reach the operating system at once. They are made durable on the disk by Flush()
//   (called when the game pauses or quits) and otherwise at most durableIntervalSeconds after
//   they were written (by the next Save or FlushIfDue), so a power loss costs at most that much.
// - A file that cannot be read, that is missing beside its copies, or that differs from the
//   last complete write in the journal (a changed byte can leave valid JSON) is damaged: it is
//   kept aside as "<file>.corrupt-<yyyyMMdd-HHmmss>" (local clock, as the stored preferences
//   name theirs), and the journal's newest entry, else the backup "<file>.bak", is loaded
//   instead. Copies that do not read either are kept aside too before a new game replaces
//   them. The backup is refreshed after every successful load and by every Flush.
// - No copy is ever read or written through a symbolic link: a link at the save's, the
//   journal's or the backup's name is moved aside as "<name>.corrupt-<time>" (the link itself)
//   with one warning, and the game goes on as if that file were missing.
// - Every copy (the file, each journal entry, the backup) carries the save's identity and a
//   generation count that every write raises ("saveId", "generation"), the file's version
//   ("version") and a checksum of the rest ("checksum", CRC-32 of the compact JSON without it),
//   as trailing keys that a plain JSON reader skips. A copy that fails its checksum is damaged;
//   a journal entry of another save or older than the file is ignored with a warning and never
//   preferred. A file without these keys (an older game's) loads as it is.
// - A file from a newer version of the game is refused with an error and left untouched: the
//   game plays on in memory and saves nothing this run. Keys this version does not know are
//   kept (GameData::unknownKeys) and written back.
// - A journal that cannot be written never stops the save: the file is still written, the
//   backup then follows every write, one error says so, and the journal is tried again at
//   every sync. A failing save is logged once, not at every write, until saving works again.
class FileDataHandler {
public:
    // The code word of the scrambling unless another is set; files scrambled with another word
    // do not read back.
    static constexpr std::string_view kDefaultCodeWord = "tulip";
    // The version of the file's layout this game writes and reads; newer files are refused.
    static constexpr int kSaveVersion = 1;

    FileDataHandler(std::string dataDirpath, std::string dataFileName, bool useEncryption);

    std::string dataDirpath;    // folder of the save file
    std::string dataFileName;   // file name inside it
    bool useEncryption;         // scramble on write, unscramble on read
    std::string useEncryptionCodeWord{kDefaultCodeWord};  // ASCII; see EncryptDecrypt

    // Longest time, in seconds, that a written change waits before it is synced to the disk.
    double durableIntervalSeconds = 5.0;
    // Whether syncs wait for the disk at all. Off only in tests, where speed matters more.
    bool syncToDisk = true;
    // A monotonic clock in seconds that times the durable interval; the steady clock unless
    // a test sets another.
    std::function<double()> secondsClock;
    // Makes the identity of a new save; unset, it mixes the local clock with a count.
    std::function<std::string()> newSaveId;

    // The loaded save, or none when there is no file or neither it nor its copies can be read.
    std::optional<GameData> Load();
    // Writes the whole save. A failure is logged; the game goes on with the data in memory.
    void Save(const GameData& data);
    // Character i of the result is data[i] XOR useEncryptionCodeWord[i mod its length], on
    // 16-bit character codes. Applying it twice gives the text back.
    std::string EncryptDecrypt(std::string_view data) const;

    // Makes every write so far durable and refreshes the backup. Returns false on failure.
    bool Flush();
    // Syncs when the oldest unsynced write is older than durableIntervalSeconds.
    void FlushIfDue();

    // A write is waiting for its sync to the disk.
    bool HasUnsyncedWrites() const { return hasUnsynced_; }
    // Test aid: see CrashSafeFile::SimulateKillAfterBytes.
    void SimulateKillAfterBytes(std::size_t bytes) { File().SimulateKillAfterBytes(bytes); }

    std::string FullPath() const;
    std::string BackupPath() const { return FullPath() + ".bak"; }

    // The bytes of `data` as a save file of its own, with an identity of its own: a park kept
    // aside that is later put back in place of the save loads as it is (the journal of the save
    // it replaces belongs to another save).
    std::string StandaloneFileText(const GameData& data);
    // Why this run saves nothing (a file from a newer version); empty while it saves.
    const std::string& refusal() const { return refused_; }
    // The identity and generation of the last copy loaded or written.
    const std::string& saveId() const { return saveId_; }
    std::uint64_t generation() const { return generation_; }

private:
    // One copy read back: its park and the identity it carries (none in an older game's file).
    struct Copy {
        GameData data;
        std::string saveId;
        std::uint64_t generation = 0;
        bool checked = false;  // it carried a checksum, which matched
        std::string bytes;
        std::string source;
    };

    engine::CrashSafeFile& File();
    Copy Parse(std::string_view bytes) const;
    std::optional<Copy> TryParse(std::string_view bytes, const std::string& source);
    std::string FileText(const GameData& data, const std::string& saveId, std::uint64_t generation) const;
    std::string MakeSaveId();
    void Adopt(const Copy& copy);
    // Puts `copy`, a whole earlier write, back into the file as it was and returns its park.
    std::optional<GameData> Restore(const Copy& copy);
    // Whether a journal entry is of the save `reference` (any, when that is an older game's file); warns when not.
    bool OfSave(const Copy& entry, const Copy& reference, const char* what) const;
    // Whether a journal entry may stand for the save `reference` (of that save, not older); warns when not.
    bool BelongsAfter(const Copy& entry, const Copy& reference, const char* what) const;
    // Copies `bytes` (or, without them, moves the file) at `path` to "<path>.corrupt-<time>".
    void KeepAside(const std::string& path, const std::string* bytes, const char* what);
    // Restores the file from a copy that reads, or keeps every copy aside and returns none.
    std::optional<GameData> LoadFromCopies(std::vector<std::pair<std::string, std::string>> copies,
                                           std::vector<std::string> failed);
    bool RefreshBackup(std::string_view bytes, bool durable, std::string* why = nullptr);
    void NoteSaveFailed(const std::string& path, const std::string& description);
    void NoteSaveWorked();
    void NoteJournal(const engine::CrashSafeFile& file, bool backupWritten, const std::string& backupError);
    bool SyncNow();
    double Now() const;
    void NoteWritten(std::string_view bytes);

    std::optional<engine::CrashSafeFile> file_;
    std::string saveId_;           // identity of the save in the file
    std::uint64_t generation_ = 0; // of the last copy loaded or written
    std::string refused_;          // set when the file is from a newer version
    std::string lastWritten_;   // bytes of the last successful write or load
    std::string lastBackup_;    // bytes known to be in the backup
    bool backupKnown_ = false;
    double firstUnsynced_ = 0;  // secondsClock() at the oldest unsynced write
    bool hasUnsynced_ = false;
    int failedSaves_ = 0;            // writes that failed since the last one that worked
    bool journalReported_ = false;   // the journal's failure has been logged
};

}  // namespace game
