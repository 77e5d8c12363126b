/*
 * Keeps writes to game files from passing through symbolic links, using lstat to inspect the path
 * itself and O_NOFOLLOW when opening it. MoveLinkAside tries a rename to a free timestamped name,
 * then removal, and reports the outcome in a MovedLink; KeepLinkAside wraps it and picks the log
 * level. The functions share no state beyond the file system.
 */
#include "engine/platform/LinkSafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LocalClock.h"

namespace engine {

int LinkSafeFile::CreateFresh(const std::string& path, int mode) {
    struct stat info {};
    // The unlink result is not checked: if the leftover stays, or a folder is there, O_EXCL makes
    // the open below fail with EEXIST.
    if (::lstat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode)) ::unlink(path.c_str());
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int LinkSafeFile::Open(const std::string& path, int flags, int mode) {
    return ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
}

bool LinkSafeFile::IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string LinkSafeFile::AsideName(const std::string& path) {
    // A default CultureInfo keeps the name independent of the current culture.
    const std::string base =
        path + AsideSuffix + DateTimeText::Format(LocalClock::Now(), "yyyyMMdd-HHmmss", CultureInfo{});
    std::string name = base;
    struct stat info {};
    // lstat counts a dangling link as a taken name; any lstat failure ends the search.
    for (int n = 2; ::lstat(name.c_str(), &info) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}

std::optional<LinkSafeFile::MovedLink> LinkSafeFile::MoveLinkAside(const std::string& path, const std::string& what) {
    if (!IsLink(path)) return std::nullopt;
    MovedLink moved;
    const std::string aside = AsideName(path);
    const std::string link = what + " " + path + " is a symbolic link";
    // rename moves the link itself; what it points to is not touched.
    if (::rename(path.c_str(), aside.c_str()) == 0) {
        moved.aside = aside;
        moved.note = link + ", which the game never writes through; kept it as " + aside;
        return moved;
    }
    // Copied before unlink runs, since that call may overwrite errno.
    const std::string reason = std::strerror(errno);
    if (::unlink(path.c_str()) == 0) {
        moved.note = link + ", which the game never writes through; removed it (" + reason + " when moving it aside)";
        return moved;
    }
    moved.stayed = true;
    moved.note = link + " that could not be moved aside (" + reason + "); the game does not write through it";
    return moved;
}

std::optional<std::string> LinkSafeFile::KeepLinkAside(const std::string& path, const std::string& what) {
    const std::optional<MovedLink> moved = MoveLinkAside(path, what);
    if (!moved) return std::nullopt;
    if (moved->stayed)
        Log::Error(moved->note);
    else
        Log::Warning(moved->note);
    // An empty string here still means a link was found, unlike nullopt.
    return moved->aside;
}

}  // namespace engine
