/*
 * Decides which folder holds the application's persistent files and creates it on request. One
 * process-wide override takes precedence over a default computed from environment variables.
 * Path() resolves this afresh on every call, so a changed override affects the next Path() or
 * Create() but not strings already returned. FindOverrideArgument() only extracts a value; the
 * caller has to pass it to SetOverride().
 */
#include "engine/platform/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> folder;
    return folder;
}

// Turns "/data//" into "/data"; the size check keeps the root folder "/" from becoming empty.
std::string WithoutTrailingSeparator(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::string DataFolder::Path() {
    return Override() ? *Override() : Default();
}

void DataFolder::SetOverride(const std::string& folder) {
    // An empty override would put the files in whatever the working folder happens to be.
    if (folder.empty()) {
        Log::Warning("DataFolder: ignoring an empty data folder");
        // An override set earlier stays in force.
        return;
    }
    Override() = WithoutTrailingSeparator(folder);
}

void DataFolder::ClearOverride() {
    Override().reset();
}

bool DataFolder::HasOverride() {
    return Override().has_value();
}

std::string DataFolder::Default() {
    return DefaultFor(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string DataFolder::DefaultFor(const char* xdgDataHome, const char* home) {
    // The XDG rules ignore relative values of XDG_DATA_HOME.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return WithoutTrailingSeparator(xdgDataHome) + "/" + ApplicationName;
    if (home && home[0] != '\0') return WithoutTrailingSeparator(home) + "/.local/share/" + ApplicationName;
    return std::string("./") + ApplicationName + "-data";
}

std::optional<std::string> DataFolder::FindOverrideArgument(int argc, const char* const* argv) {
    const std::string_view option = CommandLineOption;
    std::optional<std::string> found;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        const std::string_view argument = argv[i];
        if (argument == option) {
            // The increment consumes the value, so it is not examined as an option itself.
            if (i + 1 < argc && argv[i + 1] && argv[i + 1][0] != '\0') found = argv[++i];
        } else if (argument.size() > option.size() + 1 && argument.substr(0, option.size()) == option &&
                   argument[option.size()] == '=') {
            // The size test above requires at least one character after '=', so a bare
            // "--data-dir=" leaves an earlier value in place.
            found = std::string(argument.substr(option.size() + 1));
        }
    }
    return found;
}

bool DataFolder::Create() {
    const std::string folder = Path();
    std::error_code error;
    // A folder that already exists sets no error, so repeated calls succeed.
    std::filesystem::create_directories(folder, error);
    if (error) {
        Log::Error("DataFolder: could not create " + folder + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace engine
