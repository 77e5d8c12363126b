/*
 * Tests a command's options against the scene list and the file system before anything is played.
 * Check looks at the scene first, then at what the given command needs, and returns the first
 * problem as text for the user. For outputs it relies on CheckWritable, which really opens the
 * file and then removes it again if the test created it.
 */
#include "apps/parkidle-sim/RunPreflight.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"

namespace sim {

std::optional<std::string> RunPreflight::CheckWritable(const std::string& path) {
    struct stat info {};
    const bool existed = ::stat(path.c_str(), &info) == 0;
    if (existed && S_ISDIR(info.st_mode)) return path + " is a folder";
    // Opened for appending and without blocking, so an existing file (or FIFO) is left as it is.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    // A FIFO without a reader ends here as well, because a non-blocking open for writing fails
    // instead of waiting for one.
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    ::close(fd);
    // Only a file made by this test is removed, which is why the stat has to come before the open.
    if (!existed) ::unlink(path.c_str());
    return std::nullopt;
}

std::optional<std::string> RunPreflight::Check(const SimOptions& options) {
    if (!options.scene.empty()) {
        // Registration comes first so that the lookup below covers the game's scenes.
        game::RegisterGameScenes();
        if (!engine::SceneManager::HasScene(options.scene)) return "--scene: there is no scene named " + options.scene;
    }
    // An empty path and "-" name no file, so there is nothing to stat.
    if (options.command == "script" && !options.scriptPath.empty() && options.scriptPath != "-") {
        struct stat info {};
        if (::stat(options.scriptPath.c_str(), &info) != 0)
            return "cannot read the script " + options.scriptPath + ": " + std::strerror(errno);
        if (S_ISDIR(info.st_mode)) return "the script " + options.scriptPath + " is a folder, not a file";
    }
    if (options.command == "trial") {
        struct stat info {};
        // The order matters: info is read only after stat has succeeded.
        if (options.dataDir.empty() || ::stat(options.dataDir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
            return "trial needs --data-dir with the folder of a save";
        if (!options.reportPath.empty())
            if (std::optional<std::string> problem = CheckWritable(options.reportPath)) return "--report: " + *problem;
    }
    if (options.command == "run") {
        const std::pair<const char*, const std::string*> outputs[] = {{"--report", &options.reportPath},
                                                                      {"--csv", &options.csvPath},
                                                                      {"--svg", &options.svgPath},
                                                                      {"--perf", &options.perfPath}};
        for (const auto& [option, path] : outputs) {
            if (path->empty()) continue;
            if (std::optional<std::string> problem = CheckWritable(*path)) return std::string(option) + ": " + *problem;
        }
    }
    return std::nullopt;
}

}  // namespace sim
