#pragma once

#include <optional>
#include <string>

namespace engine {

// Opens the game's own files without ever following a symbolic link. With the data folder in a
// place others can write to (a shared temporary folder), a link planted where a game file goes
// would otherwise make the game overwrite or append to whatever file the link names.
//
// A link where a game file should be is damage: it is moved aside as
// "<path>.corrupt-<yyyyMMdd-HHmmss>" (the link itself, never what it points to) with one warning,
// and the game then goes on as if the file were missing.
class LinkSafeFile {
public:
    // Creates `path` anew for writing (O_CREAT | O_EXCL | O_NOFOLLOW): a leftover at the path
    // (a file, a link, anything but a folder) is removed first, so no write reaches through it.
    // The descriptor, or -1 with errno set.
    static int CreateFresh(const std::string& path, int mode = 0644);
    // Opens `path` with O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC added to `flags`: a link fails with
    // ELOOP, and a FIFO opens at once (for the caller to refuse as not a file) instead of blocking.
    static int Open(const std::string& path, int flags, int mode = 0644);
    // Whether a symbolic link (dangling or not) is at the path.
    static bool IsLink(const std::string& path);
    // What MoveLinkAside did with a link.
    struct MovedLink {
        std::string aside;    // where the link went; empty when it was removed instead, or stayed
        std::string note;     // the warning that says so (an error when the link stayed)
        bool stayed = false;  // neither moved nor removed
    };
    // When a link is at the path, moves it aside (or else removes it) and says so in `note`,
    // naming `what`, without logging it (for the log itself, which tells it once its file is
    // open); none when no link was there.
    static std::optional<MovedLink> MoveLinkAside(const std::string& path, const std::string& what);
    // The same, with the note logged; returns where the link went (empty when it was removed or
    // stayed; none when no link was there).
    static std::optional<std::string> KeepLinkAside(const std::string& path, const std::string& what);
    // "<path>.corrupt-<local time>", with "-2", "-3", ... when that name is taken.
    static std::string AsideName(const std::string& path);

    static constexpr const char* AsideSuffix = ".corrupt-";
};

}  // namespace engine
