#pragma once

#include <optional>
#include <string>

namespace engine {

// The application's persistent data folder: where the save file, the preferences and the log
// live. By default the per-user data folder of the desktop, the one SDL_GetPrefPath would give:
// $XDG_DATA_HOME/parkidle, or ~/.local/share/parkidle when XDG_DATA_HOME is unset or not absolute.
// Apps may point it elsewhere (--data-dir); tests use a TemporaryFolder. Paths carry no
// trailing separator; join file names with std::filesystem::path or "/".
class DataFolder {
public:
    static constexpr const char* ApplicationName = "parkidle";
    static constexpr const char* CommandLineOption = "--data-dir";

    // The override when one is set, the default otherwise. The folder may not exist yet.
    static std::string Path();
    static void SetOverride(const std::string& folder);
    static void ClearOverride();
    static bool HasOverride();

    // The desktop default computed from the environment of this process.
    static std::string Default();
    // The same rule for given variable values (nullptr = unset); falls back to
    // "./parkidle-data" when no home folder is known.
    static std::string DefaultFor(const char* xdgDataHome, const char* home);

    // The value of "--data-dir <folder>" or "--data-dir=<folder>" among the arguments; nullopt when
    // absent or without a value (the last one wins when given twice).
    static std::optional<std::string> FindOverrideArgument(int argc, const char* const* argv);

    // Creates Path() with any missing parents; false (and an error log line) when that fails.
    static bool Create();
};

}  // namespace engine
