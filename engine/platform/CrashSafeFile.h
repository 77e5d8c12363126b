#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A file that is replaced whole on every write and is never left torn by a kill, yet is written
// in place: creating a file and renaming it over the old one costs 30 times more than
// overwriting a few existing blocks.
//
// Each write first goes into the older of two checksummed slots of a journal beside the file
// ("<path>.journal"), then over the file itself, from offset 0. The file never shrinks, so no
// write truncates it: the caller pads the content up to SizeFor() (the save file pads with
// whitespace, which every JSON reader skips). Other programs see an ordinary file at the path.
//
// After a kill during the in-place write the file holds a mix of the previous and the new
// content; Read() recognises exactly that mix against the two journal slots and reports the
// newest slot as the content (a kill during the slot write leaves the file untouched). A file
// that differs from the journal in any other way is reported as such: the caller decides
// whether the journal's copy or the file wins.
//
// A journal that cannot be written never stops a write: the file is then replaced whole (or,
// when even that fails, written in place), a stale journal is removed so that it cannot later
// override the newer file, and journalFailure() says why until a later write, after the next
// Sync(), rebuilds the journal.
//
// No file is read or written through a symbolic link: a link at the file's or the journal's
// path is moved aside as damage when a write meets it (LinkSafeFile), and temporary files are
// made with O_CREAT | O_EXCL | O_NOFOLLOW.
//
// Durability is the caller's choice: writes reach the operating system at once and survive a
// crash of the game; Sync() makes them survive a power loss too. Not thread-safe.
class CrashSafeFile {
public:
    struct Options {
        // Whether Sync() and the rare whole-file replacements wait for the disk. Off only in tests.
        bool syncToDisk = true;
    };

    // What is on disk at the path.
    struct Content {
        bool exists = false;            // something is at the path
        bool link = false;              // a symbolic link is at the path: never read nor written through
        bool readable = false;          // `bytes` holds it
        std::string bytes;              // the file as it is
        std::string error;              // why it could not be read
        // `bytes` is one of our writes cut short; journal[0] is the whole content.
        bool interruptedWrite = false;
        // `bytes` is neither the newest journal entry nor a write of ours cut short.
        bool differsFromJournal = false;
        std::vector<std::string> journal;  // the last complete writes, newest first (up to two)
    };

    // Files larger than this are not read (a save is about 1 KB).
    static constexpr std::size_t kMaxFileSize = std::size_t{1} << 20;

    explicit CrashSafeFile(std::string path, Options options);
    explicit CrashSafeFile(std::string path) : CrashSafeFile(std::move(path), Options{}) {}
    ~CrashSafeFile();
    CrashSafeFile(CrashSafeFile&& other) noexcept;
    CrashSafeFile& operator=(CrashSafeFile&& other) noexcept;
    CrashSafeFile(const CrashSafeFile&) = delete;
    CrashSafeFile& operator=(const CrashSafeFile&) = delete;

    // Reads a whole file of at most kMaxFileSize bytes.
    static bool ReadFile(const std::string& path, std::string& bytes, std::string& error);

    const std::string& path() const { return path_; }
    const std::string& journalPath() const { return journalPath_; }

    Content Read() const;

    // The size that content of `contentSize` bytes must be padded to before Write.
    std::size_t SizeFor(std::size_t contentSize);
    // Whether the file was there when SizeFor or Write last looked.
    bool exists() const { return static_cast<bool>(main_); }
    // Replaces the file's content. On failure `error` says why; the previous content stays.
    // A failing journal alone is no failure: see journalFailure().
    bool Write(std::string_view bytes, std::string& error);
    // Why the journal does not hold the last write; empty while it does.
    const std::string& journalFailure() const { return journalFailure_; }
    // Waits until every write so far is on the disk.
    bool Sync(std::string& error);
    bool HasUnsyncedWrites() const { return unsynced_; }

    // Test aid: behaves as if the process were killed once `bytes` more bytes have been
    // written; the write in progress stops short and every later step fails.
    void SimulateKillAfterBytes(std::size_t bytes) { killBudget_ = bytes; }

    // Size and modification time of the file, to notice writes by others.
    struct Stamp {
        std::uint64_t size = 0;
        std::int64_t seconds = 0;
        std::int64_t nanoseconds = 0;
        bool operator==(const Stamp&) const = default;
    };

private:
    class Descriptor {
    public:
        Descriptor() = default;
        explicit Descriptor(int fd) : fd_(fd) {}
        ~Descriptor();
        Descriptor(Descriptor&& other) noexcept : fd_(other.Release()) {}
        Descriptor& operator=(Descriptor&& other) noexcept;
        Descriptor(const Descriptor&) = delete;
        Descriptor& operator=(const Descriptor&) = delete;
        int get() const { return fd_; }
        explicit operator bool() const { return fd_ >= 0; }
        int Release();

    private:
        int fd_ = -1;
    };

    struct JournalState {
        std::size_t slotCapacity = 0;  // bytes per slot, header included
        int newestSlot = -1;           // slot of the newest entry; -1 when none is valid
        std::uint64_t newestSequence = 0;
    };

    bool RefreshMain(std::string& error);
    bool WriteMain(std::string_view bytes, std::string& error);
    // Opens the journal on disk and returns its newest entry, if it has a usable one.
    std::optional<std::string> OpenJournal();
    std::optional<std::string> ReadNewestEntry() const;
    bool RebuildJournal(const std::optional<std::string>& previous, std::string_view next,
                        std::string& error);
    bool ReplaceWhole(std::string_view bytes, std::string& error);
    bool WriteNewFile(const std::string& target, std::string_view bytes, std::string& error);
    // Records that the journal could not take a write and removes a stale one.
    void JournalFailed(const std::string& why);
    bool WriteWithoutJournal(std::string_view bytes, std::string& error);
    bool ReopenMain(std::string& error);
    bool PWrite(int fd, std::string_view bytes, std::size_t offset, std::string& error);
    bool Rename(const std::string& from, const std::string& to, std::string& error);
    bool SyncDirectory(std::string& error);
    bool Killed(std::string& error);

    std::string path_;
    std::string journalPath_;
    Options options_;

    Descriptor main_;
    std::uint64_t mainDevice_ = 0;
    std::uint64_t mainInode_ = 0;
    std::size_t mainSize_ = 0;
    Stamp mainStamp_;         // after our last write
    bool mainKnown_ = false;  // the file holds our last write, which is the journal's newest entry
    bool mainFresh_ = false;  // SizeFor has just refreshed the state above

    Descriptor journal_;
    JournalState journalState_;
    std::string slotBuffer_;  // header and content of the slot being written, reused

    std::string journalFailure_;  // set while the journal lags behind the file
    bool retryJournal_ = false;   // the next write tries to rebuild the failed journal

    bool unsynced_ = false;
    std::optional<std::size_t> killBudget_;
    bool killed_ = false;
};

}  // namespace engine
