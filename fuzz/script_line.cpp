// Feeds one line to the simulator's script interface, as `parkidle-sim script` reads them: every
// line gets an answer with "ok" (or none, for blank and comment lines), never a crash. One game
// runs for all inputs, so the lines also meet the states earlier lines left behind.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Log.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/flow/SceneNames.h"

namespace {

sim::SimSession& Session() {
    static engine::TemporaryFolder folder("parkidle-fuzz-script-");
    // Never destroyed: at exit the engine's own statics may already be gone.
    static sim::SimSession& session = *new sim::SimSession([] {
        sim::SessionOptions options;
        options.dataDir = folder.Path();
        options.firstScene = game::kParkSceneName;
        options.fast = true;
        return options;
    }());
    return session;
}

// Playing for long only slows the search: lines that pass every check and would then run for
// more than a few seconds of frames are left out (their numbers were parsed all the same).
bool PlaysTooLong(const std::string& line) {
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) return false;
    auto number = [](const std::string& text) { return std::strtod(text.c_str(), nullptr); };
    if ((w[0] == "advance" || w[0] == "advance-game") && w.size() == 2) return number(w[1]) > 3;
    if (w[0] == "drag" && w.size() == 6) return number(w[5]) > 60;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetConsoleEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string line(reinterpret_cast<const char*>(data), size);
    if (const std::size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
    if (PlaysTooLong(line)) return 0;
    sim::ScriptRunner runner(Session());
    bool quit = false;
    const nlohmann::ordered_json answer = runner.Execute(line, quit);
    if (answer.is_null()) return 0;
    if (!answer.is_object() || !answer.contains("ok") || !answer["ok"].is_boolean()) __builtin_trap();
    // The answer must print as the script mode prints it.
    (void)answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    return 0;
}
