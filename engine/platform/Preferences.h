#pragma once

#include <string>
#include <string_view>

namespace engine {

// Stored preferences: small int, float and string values by key that outlive the process
// ("LastLogin", the boost timers, the energy counter, ...).
//
// Held in memory and kept in one file, "prefs.json", in the folder given to Open. Every change
// (a Set with a new value, DeleteKey, DeleteAll) rewrites that file at once through a temporary
// file and a rename, so a killed process never loses a change that returned and never leaves a
// torn file; a Set that repeats the stored value writes nothing, which keeps per-frame Sets cheap.
// Save (and Close) additionally flush the file to the disk so it also survives a power cut.
//
// A key holds one kind of value; Set of another kind replaces it. A Get of the wrong kind, or of
// a missing key, returns the default. Before Open (and after Close) the values live in memory only.
//
// A file that cannot be read or parsed is never overwritten: it is renamed aside with the suffix
// ".corrupt-<yyyyMMdd-HHmmss>" (local clock), an error is logged, and the preferences start empty;
// the next change writes a fresh file. Single entries of the wrong kind are skipped with a warning.
class Preferences {
public:
    static constexpr const char* FileName = "prefs.json";
    static constexpr const char* CorruptSuffix = ".corrupt-";

    // Binds to `folder` (created when missing) and loads its file. Closes a previous binding first.
    static void Open(const std::string& folder);
    // Flushes to the disk and unbinds; the values are cleared.
    static void Close();
    static bool IsOpen();
    // The bound file's path; empty when not open.
    static const std::string& FilePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Writes the file and flushes it to the disk. True when the file now holds every value (also
    // when nothing is bound); false after an error, which was logged.
    static bool Save();

    // While one lives, changes are held in memory; the last one to end writes them all as one
    // file, so values that belong together (a prize and the lock that came with it) reach the
    // disk together or not at all.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
};

}  // namespace engine
