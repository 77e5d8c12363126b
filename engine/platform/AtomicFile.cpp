#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/LinkSafeFile.h"

namespace engine {
namespace {

// Reads errno, so it must run before a close or unlink can overwrite it.
std::string Reason(const char* step) {
    return std::string(step) + ": " + std::strerror(errno);
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        // May take only part of the text: with 10 bytes left and 4 written, the next round sends 6
        // from data + 4.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// Makes the rename itself durable by flushing the folder that holds the entry.
void SyncFolderOf(const std::string& path) {
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    // A bare name such as "a.txt" has an empty parent, which means the current folder.
    const char* folder = parent.empty() ? "." : parent.c_str();
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

AtomicFile::ReadResult AtomicFile::Read(const std::string& path) {
    ReadResult result;
    // A link is never read through: it is damage, moved aside, and the file counts as missing.
    if (LinkSafeFile::KeepLinkAside(path, "File")) return result;
    // Never blocks: a FIFO at the path opens at once and is then refused as not a file.
    const int fd = LinkSafeFile::Open(path, O_RDONLY);
    if (fd < 0) {
        // No file there, also when a part of the folder path is missing or not a folder.
        if (errno == ENOENT || errno == ENOTDIR) return result;
        result.status = ReadResult::Status::Failed;
        result.error = Reason("open");
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && !S_ISREG(info.st_mode)) {
        ::close(fd);
        result.status = ReadResult::Status::Failed;
        result.error = "not a regular file";
        return result;
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            result.status = ReadResult::Status::Failed;
            result.error = Reason("read");
            result.text.clear();
            ::close(fd);
            return result;
        }
        if (got == 0) break;
        result.text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    result.status = ReadResult::Status::Ok;
    return result;
}

bool AtomicFile::RemoveLeftover(const std::string& path) {
    const std::string temporary = path + TemporarySuffix;
    struct stat info {};
    // A file or a link (removing a link leaves what it names alone); a folder is not ours to remove.
    if (::lstat(temporary.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    if (::unlink(temporary.c_str()) != 0) return false;
    Log::Warning("Removed " + temporary + (S_ISLNK(info.st_mode) ? ", a symbolic link where the game writes"
                                                                  : ", left by a write that was cut short"));
    return true;
}

bool AtomicFile::Write(const std::string& path, std::string_view text, bool durable, std::string* error) {
    const std::string temporary = path + TemporarySuffix;
    auto fail = [&](std::string reason) {
        if (error) *error = std::move(reason);
        ::unlink(temporary.c_str());
        return false;
    };
    // The file itself is replaced by the rename, never written through; a link there is damage.
    LinkSafeFile::KeepLinkAside(path, "File");
    const int fd = LinkSafeFile::CreateFresh(temporary);
    if (fd < 0) return fail(Reason("open"));
    if (!WriteAll(fd, text)) {
        std::string reason = Reason("write");
        ::close(fd);
        return fail(std::move(reason));
    }
    if (durable && ::fsync(fd) != 0) {
        std::string reason = Reason("fsync");
        ::close(fd);
        return fail(std::move(reason));
    }
    if (::close(fd) != 0) return fail(Reason("close"));
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(Reason("rename"));
    if (durable) SyncFolderOf(path);
    return true;
}

}  // namespace engine
