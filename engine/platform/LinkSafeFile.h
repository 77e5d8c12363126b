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
    // Opens an existing file with O_NOFOLLOW added to `flags`: a link fails with ELOOP.
    static int OpenExisting(const std::string& path, int flags, int mode = 0644);
    // Whether a symbolic link (dangling or not) is at the path.
    static bool IsLink(const std::string& path);
    // When a link is at the path, moves it aside with a warning naming `what`; returns where it
    // went (none when no link was there).
    static std::optional<std::string> KeepLinkAside(const std::string& path, const std::string& what);
    // "<path>.corrupt-<local time>", with "-2", "-3", ... when that name is taken.
    static std::string AsideName(const std::string& path);

    static constexpr const char* AsideSuffix = ".corrupt-";
};

}  // namespace engine
