#pragma once

#include <string>
#include <string_view>

namespace engine {

// Whole-file reads and replace-in-one-step writes. A write goes to "<path>.tmp" in the same
// folder and is then renamed over the path, so the path always holds the old text or the new,
// whole: a kill of the process at any moment cannot leave a torn file. A durable write also
// flushes the data and the folder entry to the disk, so it survives a power cut as well.
//
// No file is read or written through a symbolic link: the temporary file is made anew
// (O_CREAT | O_EXCL | O_NOFOLLOW, a leftover removed first), and a link at the path itself is
// moved aside with a warning (LinkSafeFile), after which the path counts as missing.
class AtomicFile {
public:
    struct ReadResult {
        enum class Status { Ok, Missing, Failed };
        Status status = Status::Missing;
        std::string text;   // the whole content when Ok
        std::string error;  // the reason when Failed
    };

    static ReadResult Read(const std::string& path);
    // False with the reason in `error` (when given) on failure; the old file is then untouched.
    static bool Write(const std::string& path, std::string_view text, bool durable,
                      std::string* error = nullptr);
    // Removes the temporary file that a write to `path` cut short by a kill left behind, or a
    // link planted at its name; true when there was one (a warning says so).
    static bool RemoveLeftover(const std::string& path);

    // Suffix of the temporary file next to the target.
    static constexpr const char* TemporarySuffix = ".tmp";
};

}  // namespace engine
