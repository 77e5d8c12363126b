#include "engine/platform/CrashSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "engine/platform/LinkSafeFile.h"

namespace engine {
namespace {

// Slot header, little endian: magic "PKSJ", sequence (u64), content length (u32),
// CRC-32 of sequence, length and content (u32), reserved (u32).
constexpr std::size_t kHeaderSize = 24;
constexpr char kMagic[4] = {'P', 'K', 'S', 'J'};
constexpr std::size_t kSlotAlignment = 4096;
// The file grows in steps of this many bytes, so a slightly longer content fits without growth.
constexpr std::size_t kSizeStep = 256;
constexpr std::size_t kMaxJournalSize = 2 * (CrashSafeFile::kMaxFileSize + 2 * kSlotAlignment);

std::string ErrnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

std::size_t RoundUp(std::size_t value, std::size_t step) {
    return (value + step - 1) / step * step;
}

// CRC-32 (the polynomial of zip and PNG), eight bytes per step: the checksum runs on every save.
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

const CrcTables& Tables() {
    static const CrcTables tables = [] {
        CrcTables t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[0][i] = c;
        }
        for (std::uint32_t i = 0; i < 256; ++i)
            for (int k = 1; k < 8; ++k) t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
        return t;
    }();
    return tables;
}

std::uint32_t Crc32(std::uint32_t crc, std::string_view bytes) {
    const CrcTables& t = Tables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    std::size_t n = bytes.size();
    crc = ~crc;
    for (; n >= 8; p += 8, n -= 8) {
        const std::uint32_t low = crc ^ (std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 |
                                         std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24);
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^
              t[4][low >> 24] ^ t[3][p[4]] ^ t[2][p[5]] ^ t[1][p[6]] ^ t[0][p[7]];
    }
    for (; n > 0; ++p, --n) crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutLittle(char* out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetLittle(const char* in, int bytes) {
    std::uint64_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value |= std::uint64_t{static_cast<unsigned char>(in[i])} << (8 * i);
    return value;
}

std::uint32_t SlotChecksum(const char* header, std::string_view content) {
    // Sequence and length are the 12 bytes after the magic.
    return Crc32(Crc32(0, std::string_view(header + 4, 12)), content);
}

// Fills `slot` (resized to header + content) with one journal entry.
void EncodeSlot(std::string& slot, std::uint64_t sequence, std::string_view content) {
    slot.resize(kHeaderSize + content.size());
    char* header = slot.data();
    std::memcpy(header, kMagic, 4);
    PutLittle(header + 4, sequence, 8);
    PutLittle(header + 12, content.size(), 4);
    std::memcpy(header + kHeaderSize, content.data(), content.size());
    PutLittle(header + 16, SlotChecksum(header, content), 4);
    PutLittle(header + 20, 0, 4);
}

struct Entry {
    int slot;
    std::uint64_t sequence;
    std::string content;
};

// The entry in one slot region, if it is whole.
std::optional<Entry> DecodeSlot(std::string_view region, int slot) {
    if (region.size() < kHeaderSize || region.substr(0, 4) != std::string_view(kMagic, 4))
        return std::nullopt;
    const std::uint64_t sequence = GetLittle(region.data() + 4, 8);
    const std::size_t length = GetLittle(region.data() + 12, 4);
    if (length > region.size() - kHeaderSize) return std::nullopt;
    const std::string_view content = region.substr(kHeaderSize, length);
    if (GetLittle(region.data() + 16, 4) != SlotChecksum(region.data(), content))
        return std::nullopt;
    return Entry{slot, sequence, std::string(content)};
}

// The valid entries of a journal file, newest first, and its slot capacity (0 if unusable).
std::vector<Entry> DecodeJournal(std::string_view file, std::size_t& slotCapacity) {
    std::vector<Entry> entries;
    slotCapacity = 0;
    if (file.size() < 2 * kHeaderSize || file.size() % 2 != 0) return entries;
    slotCapacity = file.size() / 2;
    for (int slot = 0; slot < 2; ++slot)
        if (auto entry = DecodeSlot(file.substr(slot * slotCapacity, slotCapacity), slot))
            entries.push_back(std::move(*entry));
    std::sort(entries.begin(), entries.end(),
              [](const Entry& a, const Entry& b) { return a.sequence > b.sequence; });
    return entries;
}

CrashSafeFile::Stamp StampOf(const struct stat& st) {
    return {static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
            static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

bool ReadWholeFile(const std::string& path, std::size_t limit, std::string& bytes,
                   std::string& error) {
    // Never blocks: a FIFO at the path opens at once and is then refused as not a file. Never
    // through a link either (ELOOP).
    const int fd = LinkSafeFile::Open(path, O_RDONLY);
    if (fd < 0) {
        error = errno == ELOOP ? path + " is a symbolic link" : ErrnoText("cannot open", path);
        return false;
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) {
        error = ErrnoText("cannot inspect", path);
    } else if (!S_ISREG(st.st_mode)) {
        error = path + " is not a regular file";
        ok = false;
    } else if (static_cast<std::uint64_t>(st.st_size) > limit) {
        error = path + " is too large to be a save (" + std::to_string(st.st_size) + " bytes)";
        ok = false;
    }
    if (ok) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pread(fd, bytes.data() + done, bytes.size() - done,
                                      static_cast<off_t>(done));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                error = ErrnoText("cannot read", path);
                ok = false;
                break;
            }
            if (n == 0) break;  // shrank while reading
            done += static_cast<std::size_t>(n);
        }
        bytes.resize(done);
    }
    ::close(fd);
    return ok;
}

// True when `file` can be what an in-place write from `before` to `after` left behind when it
// was cut short: every byte is the old or the new one, and the size lies between the two (a
// write that extends the file may leave zeros past the old end after a power loss).
bool IsTornBetween(std::string_view file, std::string_view before, std::string_view after) {
    if (after.size() < before.size()) return false;
    if (file.size() < before.size() || file.size() > after.size()) return false;
    for (std::size_t i = 0; i < file.size(); ++i) {
        if (file[i] == after[i]) continue;
        if (i < before.size() ? file[i] == before[i] : file[i] == '\0') continue;
        return false;
    }
    return true;
}

}  // namespace

CrashSafeFile::Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

CrashSafeFile::Descriptor& CrashSafeFile::Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.Release();
    }
    return *this;
}

int CrashSafeFile::Descriptor::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

bool CrashSafeFile::ReadFile(const std::string& path, std::string& bytes, std::string& error) {
    return ReadWholeFile(path, kMaxFileSize, bytes, error);
}

CrashSafeFile::CrashSafeFile(std::string path, Options options)
    : path_(std::move(path)), journalPath_(path_ + ".journal"), options_(options) {}

CrashSafeFile::~CrashSafeFile() = default;
CrashSafeFile::CrashSafeFile(CrashSafeFile&& other) noexcept = default;
CrashSafeFile& CrashSafeFile::operator=(CrashSafeFile&& other) noexcept = default;

CrashSafeFile::Content CrashSafeFile::Read() const {
    Content content;
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) {
        const int reason = errno;
        content.exists = reason != ENOENT && reason != ENOTDIR;
        if (content.exists) content.error = ErrnoText("cannot inspect", path_);
    } else if (S_ISLNK(st.st_mode)) {
        content.link = true;  // neither read nor written through
    } else {
        content.exists = true;
        content.readable = ReadWholeFile(path_, kMaxFileSize, content.bytes, content.error);
    }

    // Read also when the file is missing: the journal may be the only copy left.
    std::string journalBytes;
    std::string ignored;
    if (ReadWholeFile(journalPath_, kMaxJournalSize, journalBytes, ignored)) {
        std::size_t capacity = 0;
        for (Entry& entry : DecodeJournal(journalBytes, capacity))
            content.journal.push_back(std::move(entry.content));
    }
    if (content.readable && !content.journal.empty() && content.bytes != content.journal[0]) {
        // The previous content itself is what a kill between the journal and the file leaves.
        content.interruptedWrite =
            content.journal.size() == 2 &&
            (content.bytes == content.journal[1] ||
             IsTornBetween(content.bytes, content.journal[1], content.journal[0]));
        content.differsFromJournal = !content.interruptedWrite;
    }
    return content;
}

std::size_t CrashSafeFile::SizeFor(std::size_t contentSize) {
    std::string ignored;
    const std::size_t fresh = RoundUp(std::max<std::size_t>(contentSize, 1), kSizeStep);
    mainFresh_ = RefreshMain(ignored);
    if (!mainFresh_ || !main_) return fresh;
    // Keep the size while the content fits and the file is not wastefully large; otherwise the
    // file is replaced at its new size.
    const std::size_t slack = std::max(2 * contentSize, contentSize + 4096);
    if (contentSize <= mainSize_ && mainSize_ <= slack) return mainSize_;
    return fresh;
}

bool CrashSafeFile::Write(std::string_view bytes, std::string& error) {
    if (Killed(error)) return false;
    // SizeFor, called just before, has looked at the file already.
    const bool fresh = std::exchange(mainFresh_, false);
    if (!fresh && !RefreshMain(error)) return false;
    if (!main_ || bytes.size() < mainSize_ || bytes.size() > kMaxFileSize)
        return ReplaceWhole(bytes, error);
    // A failed journal is retried once per sync, not on every write.
    if (!journalFailure_.empty() && !std::exchange(retryJournal_, false))
        return WriteWithoutJournal(bytes, error);

    // A journal removed while the game runs would take the writes unseen: make it anew.
    struct stat journalStat {};
    if (journal_ && (::fstat(journal_.get(), &journalStat) != 0 || journalStat.st_nlink == 0))
        journal_ = Descriptor();
    std::optional<std::string> newest;
    if (!journal_) newest = OpenJournal();
    const bool fits = journalState_.slotCapacity >= kHeaderSize + bytes.size();
    std::string why;
    if (!fits || !mainKnown_) {
        // The file's content is not known to be the journal's newest entry (first write of this
        // run, or someone else wrote the file): a torn write could then not be recognised.
        std::optional<std::string> current(std::in_place);
        if (!ReadWholeFile(path_, kMaxFileSize, *current, why)) current.reset();
        if (!newest) newest = ReadNewestEntry();
        mainKnown_ = fits && newest && current && *newest == *current;
        if (!mainKnown_) {
            if (!RebuildJournal(current, bytes, why)) {
                if (killed_) return !Killed(error);
                JournalFailed(why);
                return WriteWithoutJournal(bytes, error);
            }
            journalFailure_.clear();
            return WriteMain(bytes, error);
        }
    }
    const int slot = journalState_.newestSlot == 0 ? 1 : 0;
    const std::uint64_t sequence = journalState_.newestSequence + 1;
    EncodeSlot(slotBuffer_, sequence, bytes);
    unsynced_ = true;
    // A cut slot write leaves the other slot, and the file, as they were.
    if (!PWrite(journal_.get(), slotBuffer_, slot * journalState_.slotCapacity, why)) {
        if (killed_) return !Killed(error);
        JournalFailed(why);
        return WriteWithoutJournal(bytes, error);
    }
    journalFailure_.clear();
    journalState_.newestSlot = slot;
    journalState_.newestSequence = sequence;
    return WriteMain(bytes, error);
}

void CrashSafeFile::JournalFailed(const std::string& why) {
    journalFailure_ = why;
    retryJournal_ = false;
    journal_ = Descriptor();
    journalState_ = JournalState{};
    mainKnown_ = false;
    // An older journal left in place would later be taken for the newest state and override the
    // file written now: remove it (this works on a full disk), or at least blank its headers.
    if (::unlink(journalPath_.c_str()) == 0 || errno == ENOENT || errno == EISDIR) return;
    const std::string unlinkError = std::strerror(errno);
    Descriptor fd(LinkSafeFile::Open(journalPath_, O_WRONLY));
    struct stat st {};
    if (fd && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) {
        const std::string zeros(kHeaderSize, '\0');
        const off_t half = static_cast<off_t>(st.st_size / 2);
        if (::pwrite(fd.get(), zeros.data(), zeros.size(), 0) == static_cast<ssize_t>(zeros.size()) &&
            (half < static_cast<off_t>(kHeaderSize) ||
             ::pwrite(fd.get(), zeros.data(), zeros.size(), half) == static_cast<ssize_t>(zeros.size())))
            return;
    }
    journalFailure_ += "; the outdated journal could not be removed either (" + unlinkError + ")";
}

bool CrashSafeFile::WriteWithoutJournal(std::string_view bytes, std::string& error) {
    unsynced_ = true;
    mainKnown_ = false;
    // Replaced whole, a kill cannot tear the file even without a journal.
    std::string replaceError;
    if (WriteNewFile(path_, bytes, replaceError)) return ReopenMain(error);
    if (killed_) return !Killed(error);
    // No room for a second copy (a full disk): in place, once the room for it is reserved.
    if (main_ && bytes.size() >= mainSize_) {
        const int reserve = ::posix_fallocate(main_.get(), 0, static_cast<off_t>(bytes.size()));
        if (reserve == 0) {
            const bool written = WriteMain(bytes, error);
            mainKnown_ = false;
            return written;
        }
        replaceError += "; nor in place: " + std::string(std::strerror(reserve));
    }
    error = replaceError;
    return false;
}

bool CrashSafeFile::ReopenMain(std::string& error) {
    main_ = Descriptor();
    if (!RefreshMain(error)) return false;
    if (!main_) {
        error = path_ + " vanished after it was written";
        return false;
    }
    struct stat st {};
    if (::fstat(main_.get(), &st) == 0) mainStamp_ = StampOf(st);
    return true;
}

bool CrashSafeFile::WriteMain(std::string_view bytes, std::string& error) {
    unsynced_ = true;
    mainKnown_ = false;
    if (!PWrite(main_.get(), bytes, 0, error)) return false;
    struct stat st {};
    if (::fstat(main_.get(), &st) != 0) {
        error = ErrnoText("cannot inspect", path_);
        return false;
    }
    mainSize_ = static_cast<std::size_t>(st.st_size);
    mainStamp_ = StampOf(st);
    mainKnown_ = true;
    return true;
}

bool CrashSafeFile::Sync(std::string& error) {
    if (Killed(error)) return false;
    if (!journalFailure_.empty()) retryJournal_ = true;
    if (!options_.syncToDisk || !unsynced_) {
        unsynced_ = false;
        return true;
    }
    // The journal first: once it is durable, a file torn by a power loss can be completed.
    if (journal_ && ::fdatasync(journal_.get()) != 0) {
        error = ErrnoText("cannot sync", journalPath_);
        return false;
    }
    if (main_ && ::fdatasync(main_.get()) != 0) {
        error = ErrnoText("cannot sync", path_);
        return false;
    }
    unsynced_ = false;
    return true;
}

bool CrashSafeFile::RefreshMain(std::string& error) {
    // A link at the path is damage: moved aside, the path then counts as missing and is made anew.
    if (LinkSafeFile::KeepLinkAside(path_, "Game file")) main_ = Descriptor();
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            error = ErrnoText("cannot inspect", path_);
            return false;
        }
        main_ = Descriptor();
        mainSize_ = 0;
        mainKnown_ = false;
        return true;
    }
    if (!S_ISREG(st.st_mode)) {
        error = path_ + " is not a regular file";
        return false;
    }
    const bool same = main_ && st.st_dev == mainDevice_ && st.st_ino == mainInode_;
    if (!same) {
        // First write, or someone replaced the file: write to the file now at the path.
        Descriptor opened(LinkSafeFile::Open(path_, O_RDWR));
        struct stat openedStat {};
        if (!opened) {
            error = ErrnoText("cannot open", path_);
            return false;
        }
        // Replaced between the look and the open: try again at the next write.
        if (::fstat(opened.get(), &openedStat) != 0 || openedStat.st_ino != st.st_ino || openedStat.st_dev != st.st_dev ||
            !S_ISREG(openedStat.st_mode)) {
            error = path_ + " changed while it was opened";
            return false;
        }
        main_ = std::move(opened);
        mainDevice_ = st.st_dev;
        mainInode_ = st.st_ino;
        mainKnown_ = false;
    } else if (StampOf(st) != mainStamp_) {
        mainKnown_ = false;  // written by someone else since our last write
    }
    mainSize_ = static_cast<std::size_t>(st.st_size);
    return true;
}

std::optional<std::string> CrashSafeFile::OpenJournal() {
    journal_ = Descriptor();
    journalState_ = JournalState{};
    LinkSafeFile::KeepLinkAside(journalPath_, "Journal");
    std::string bytes;
    std::string ignored;
    if (!ReadWholeFile(journalPath_, kMaxJournalSize, bytes, ignored)) return std::nullopt;
    std::size_t capacity = 0;
    std::vector<Entry> entries = DecodeJournal(bytes, capacity);
    if (capacity == 0) return std::nullopt;
    Descriptor opened(LinkSafeFile::Open(journalPath_, O_RDWR));
    if (!opened) return std::nullopt;  // rebuilt by the caller
    journal_ = std::move(opened);
    journalState_.slotCapacity = capacity;
    if (entries.empty()) return std::nullopt;
    journalState_.newestSlot = entries.front().slot;
    journalState_.newestSequence = entries.front().sequence;
    return std::move(entries.front().content);
}

std::optional<std::string> CrashSafeFile::ReadNewestEntry() const {
    if (!journal_ || journalState_.newestSlot < 0) return std::nullopt;
    std::string region(journalState_.slotCapacity, '\0');
    const off_t offset = static_cast<off_t>(journalState_.newestSlot * journalState_.slotCapacity);
    if (::pread(journal_.get(), region.data(), region.size(), offset) !=
        static_cast<ssize_t>(region.size()))
        return std::nullopt;
    std::optional<Entry> entry = DecodeSlot(region, journalState_.newestSlot);
    if (!entry) return std::nullopt;
    return std::move(entry->content);
}

bool CrashSafeFile::RebuildJournal(const std::optional<std::string>& previous,
                                   std::string_view next, std::string& error) {
    const std::size_t largest = std::max(previous ? previous->size() : 0, next.size());
    const std::size_t capacity =
        RoundUp(kHeaderSize + std::max(2 * largest, std::size_t{1}), kSlotAlignment);
    std::string file(2 * capacity, '\0');
    const std::uint64_t sequence = journalState_.newestSequence + 1;
    std::string slot;
    if (previous) {
        EncodeSlot(slot, sequence, *previous);
        std::copy(slot.begin(), slot.end(), file.begin());
    }
    EncodeSlot(slot, sequence + 1, next);
    std::copy(slot.begin(), slot.end(), file.begin() + static_cast<std::ptrdiff_t>(capacity));
    journal_ = Descriptor();
    if (!WriteNewFile(journalPath_, file, error)) return false;
    Descriptor opened(LinkSafeFile::Open(journalPath_, O_RDWR));
    if (!opened) {
        error = ErrnoText("cannot open", journalPath_);
        return false;
    }
    journal_ = std::move(opened);
    journalState_.slotCapacity = capacity;
    journalState_.newestSlot = 1;
    journalState_.newestSequence = sequence + 1;
    return true;
}

bool CrashSafeFile::ReplaceWhole(std::string_view bytes, std::string& error) {
    // The journal first, holding the previous content too: a kill before the file follows
    // leaves the previous content beside a journal whose newest entry completes it.
    unsynced_ = true;
    std::optional<std::string> previous;
    if (main_) {
        std::string current;
        std::string ignored;
        if (ReadWholeFile(path_, kMaxFileSize, current, ignored)) previous = std::move(current);
    }
    bool journaled = false;
    if (journalFailure_.empty() || std::exchange(retryJournal_, false)) {
        std::string why;
        journaled = RebuildJournal(previous, bytes, why);
        if (!journaled && killed_) return !Killed(error);
        if (journaled) journalFailure_.clear();
        else JournalFailed(why);
    }
    if (!journaled) return WriteWithoutJournal(bytes, error);
    if (!WriteNewFile(path_, bytes, error)) return false;
    if (!ReopenMain(error)) return false;
    mainKnown_ = true;
    return true;
}

bool CrashSafeFile::WriteNewFile(const std::string& target, std::string_view bytes,
                                 std::string& error) {
    if (Killed(error)) return false;
    const std::string temporary = target + ".tmp";
    // Made anew: a leftover there, or a link planted at its name, is removed first.
    Descriptor fd(LinkSafeFile::CreateFresh(temporary));
    if (!fd) {
        error = ErrnoText("cannot create", temporary);
        return false;
    }
    // A failed attempt leaves no temporary file behind (a kill does; the next start removes it).
    auto fail = [&] {
        if (!killed_) ::unlink(temporary.c_str());
        return false;
    };
    if (!PWrite(fd.get(), bytes, 0, error)) return fail();
    if (options_.syncToDisk && ::fsync(fd.get()) != 0) {
        error = ErrnoText("cannot sync", temporary);
        return fail();
    }
    fd = Descriptor();
    if (!Rename(temporary, target, error)) return fail();
    return SyncDirectory(error);
}

bool CrashSafeFile::PWrite(int fd, std::string_view bytes, std::size_t offset, std::string& error) {
    if (Killed(error)) return false;
    std::size_t length = bytes.size();
    bool cut = false;
    if (killBudget_) {
        cut = *killBudget_ < length;
        length = std::min(length, *killBudget_);
        *killBudget_ -= length;
    }
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = ::pwrite(fd, bytes.data() + done, length - done,
                                   static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = ErrnoText("cannot write", path_);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    if (cut) {
        killed_ = true;
        error = "simulated kill";
        return false;
    }
    return true;
}

bool CrashSafeFile::Rename(const std::string& from, const std::string& to, std::string& error) {
    if (Killed(error)) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) {
        error = ErrnoText("cannot rename", from);
        return false;
    }
    return true;
}

bool CrashSafeFile::SyncDirectory(std::string& error) {
    if (!options_.syncToDisk) return true;
    const std::string folder = std::filesystem::path(path_).parent_path().string();
    Descriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd || ::fsync(fd.get()) != 0) {
        error = ErrnoText("cannot sync folder of", path_);
        return false;
    }
    return true;
}

bool CrashSafeFile::Killed(std::string& error) {
    if (killBudget_ && *killBudget_ == 0) killed_ = true;
    if (killed_) error = "simulated kill";
    return killed_;
}

}  // namespace engine
