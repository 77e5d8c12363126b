/*
 * Turns the command line into one of several runs: the layout audit, the screenshot tour, a
 * benchmark or the normal windowed game. Options are first read in full, then the audit and the
 * tour are tried in that order, and each returns without setting up the engine here. The
 * benchmarks share the path of the normal game and differ in their data folder, their starting
 * state and a callback after each frame. On that path the order is fixed: data folder, engine,
 * game, audio device, run, and then audio closed before the game is shut down.
 */
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "engine/audio/StreamAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/TemporaryFolder.h"
#include "apps/parkidle/FrameBench.h"
#include "apps/parkidle/StartBench.h"
#include "frontend/AudioDevice.h"
#include "frontend/WindowedRun.h"
#include "apps/parkidle/LayoutTour.h"
#include "apps/parkidle/ScreenshotTour.h"
#include "game/GameVersion.h"
#include "game/flow/GameBootstrap.h"
#include "game/scenes/GameScenes.h"

namespace {

// Goes to stdout for --help and to stderr after a refusal. It is plain text, so an option added to
// the chain in main has to be added here by hand.
const char* kUsage =
    "usage: parkidle [options]\n"
    "  --window WxH        window size in logical pixels (default 540x960)\n"
    "  --seed N            seed of the game's random numbers\n"
    "  --data-dir DIR      folder of the save file and preferences\n"
    "  --scene NAME        scene to start with\n"
    "  --frames N          leave after N frames\n"
    "  --screenshot FILE   write a PNG of the last frame (with --frames)\n"
    "  --hidden            do not show the window (for screenshots)\n"
    "  --bench-start       time the start to the first playable frame, print it and leave\n"
    "                      (a new game in a fresh data folder unless --data-dir is given)\n"
    "  --bench-frames N    draw N frames of a fixed busy park without pacing, print the frame\n"
    "                      rate, frame times and CPU split, and leave\n"
    "  --audit-layout      walk every screen headless and report texts that do not fit or\n"
    "                      collide and touch targets that are too small or off screen;\n"
    "                      exits non-zero on any finding\n"
    "  --tour-screenshots DIR  write a PNG of every screen of the layout tour into DIR\n"
    "  --verbose           print the game's log on the console too (it always goes to\n"
    "                      parkidle.log in the data folder)\n"
    "  --help              this text\n";

constexpr int kMinWindowSide = 64;
constexpr int kMaxWindowSide = 8192;
constexpr long long kMaxFrames = 1000000000;  // over a year at 30 frames per second

// True only if the whole text is one unsigned number: "12x", "-5", " 7", the empty text and a
// value too large for 64 bits all fail. `out` may already be changed on failure ("12x" leaves 12),
// so callers must not use it then.
bool ParseWhole(const std::string& text, unsigned long long& out) {
    const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), out);
    return failure == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Splits at the first 'x': "540x960" gives 540 and 960, while "540x" and "5x4x3" fail because the
// rest is not a whole number. `w` and `h` are written only on success.
bool ParseSize(const std::string& text, int& w, int& h) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    unsigned long long width = 0, height = 0;
    if (!ParseWhole(text.substr(0, x), width) || !ParseWhole(text.substr(x + 1), height)) return false;
    // Checked while still 64 bits wide, so the casts to int below cannot lose anything.
    if (width < kMinWindowSide || width > kMaxWindowSide || height < kMinWindowSide ||
        height > kMaxWindowSide)
        return false;
    w = static_cast<int>(width);
    h = static_cast<int>(height);
    return true;
}

// Refuses the option with what it accepts; the exit code of a bad command line.
int Refuse(const std::string& message) {
    std::fprintf(stderr, "parkidle: %s\n\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    std::vector<std::string> args(argv + 1, argv + argc);
    frontend::WindowedRunOptions options;
    unsigned long long seed = 1;
    std::string scene;
    std::string dataDir;
    bool auditLayout = false;
    std::string tourFolder;
    bool verbose = false;
    bool benchStart = false;
    long long benchFrames = 0;
    // Options take effect from left to right: --help leaves with 0 even if a bad option follows
    // it, but a bad option before it is refused first. When an option is repeated, the last value
    // wins.
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps `i` onto the value, so the loop does not read it as an option. At the end of the
        // line it returns null, which also tells the messages below whether there is a value to
        // quote. `a` still refers to the option itself.
        auto next = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        const std::string* v = nullptr;
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--hidden") {
            options.hidden = true;
        } else if (a == "--audit-layout") {
            auditLayout = true;
        } else if (a == "--tour-screenshots") {
            if (!(v = next()) || v->empty()) return Refuse("--tour-screenshots needs a folder");
            tourFolder = *v;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--bench-start") {
            benchStart = true;
        } else if (a == "--bench-frames") {
            unsigned long long frames = 0;
            if (!(v = next()) || !ParseWhole(*v, frames) || frames < 1 ||
                frames > static_cast<unsigned long long>(kMaxFrames))
                return Refuse("--bench-frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                              (v ? " (got " + *v + ")" : ""));
            benchFrames = static_cast<long long>(frames);
        } else if (a == "--window") {
            if (!(v = next()) || !ParseSize(*v, options.width, options.height))
                return Refuse("--window needs WxH with W and H whole numbers from " +
                              std::to_string(kMinWindowSide) + " to " +
                              std::to_string(kMaxWindowSide) + (v ? " (got " + *v + ")" : ""));
        } else if (a == "--frames") {
            unsigned long long frames = 0;
            if (!(v = next()) || !ParseWhole(*v, frames) || frames < 1 ||
                frames > static_cast<unsigned long long>(kMaxFrames))
                return Refuse("--frames needs a whole number from 1 to " + std::to_string(kMaxFrames) +
                              (v ? " (got " + *v + ")" : ""));
            options.frames = static_cast<long long>(frames);
        } else if (a == "--screenshot") {
            if (!(v = next()) || v->empty()) return Refuse("--screenshot needs a file");
            options.screenshotPath = *v;
        } else if (a == "--seed") {
            // Zero is a valid seed, so only the parse can fail; 18446744073709551616 is one too
            // many and is refused.
            if (!(v = next()) || !ParseWhole(*v, seed))
                return Refuse("--seed needs a whole number from 0 to 18446744073709551615" +
                              (v ? " (got " + *v + ")" : std::string()));
        } else if (a == "--scene") {
            if (!(v = next()) || v->empty()) return Refuse("--scene needs a name");
            scene = *v;
        } else if (a == "--data-dir") {
            if (!(v = next()) || v->empty()) return Refuse("--data-dir needs a folder");
            dataDir = *v;
        } else {
            return Refuse("bad option " + a);
        }
    }
    // Tested after the loop so that the options may come in either order. A negative frame count
    // means --frames was not given; --bench-frames is accepted in its place because it sets the
    // frame count further down.
    if (!options.screenshotPath.empty() && options.frames < 0 && benchFrames == 0)
        return Refuse("--screenshot needs --frames N (or --bench-frames N): the picture is taken after the last frame");

    // The log goes to the log file; the console stays for what the player asked for, and for
    // errors (a save that cannot be written must not go unnoticed).
    engine::Log::SetConsoleEnabled(true);
    engine::Log::SetConsoleLevel(verbose ? engine::LogLevel::Information : engine::LogLevel::Error);
    if (auditLayout) {
        // Headless: the audit measures with the UI fonts and needs no window. Each run plays a
        // new game in a folder of its own, never the player's save.
        const std::filesystem::path work =
            (dataDir.empty() ? std::filesystem::temp_directory_path() : std::filesystem::path(dataDir)) /
            ("parkidle-layout-audit-" + std::to_string(::getpid()));
        // The audit gets a subfolder even inside a given --data-dir, so the removal below takes
        // away that subfolder and leaves the rest of the folder alone.
        const int findings = app::AuditLayout(work.string());
        std::error_code error;
        std::filesystem::remove_all(work, error);
        // The count itself would not do as an exit code: the system keeps only its low eight bits,
        // so 256 findings would read as success.
        return findings == 0 ? 0 : 1;
    }
    // Only the folder and the window size reach the tour; --seed, --scene and --data-dir have no
    // effect on it.
    if (!tourFolder.empty()) return app::ShootScreens(tourFolder, options.width, options.height);

    // The benchmarks play in a folder of their own, so they neither read nor touch the player's.
    std::optional<engine::TemporaryFolder> benchFolder;
    // The frame callbacks hold these by reference, so they have to live in main until the run is
    // over.
    std::optional<app::StartBench> startBench;
    std::optional<app::FrameBench> frameBench;
    // --bench-frames replaces even a given --data-dir, because it writes its own save there;
    // --bench-start keeps a given folder and so can time the start of an existing save.
    if (benchFrames > 0 || (benchStart && dataDir.empty())) {
        benchFolder.emplace();
        dataDir = benchFolder->Path();
    }
    // With both benchmarks asked for, this one wins and the start is not timed. It also overrides
    // --frames and --scene. The busy park must be written before the game is installed on the
    // folder.
    if (benchFrames > 0) {
        if (!app::FrameBench::WriteBusyPark(dataDir)) return 1;
        frameBench.emplace(benchFrames);
        options.frames = frameBench->totalFrames();
        options.afterFrame = [&](const frontend::FrameTiming& timing) { frameBench->OnFrame(timing); };
        scene = game::kParkSceneName;
    } else if (benchStart) {
        startBench.emplace(processStart);
        options.afterFrame = [&](const frontend::FrameTiming& timing) { startBench->OnFrame(timing); };
    }
    // Without --seed this is 1, so plain runs share the same seed.
    engine::Engine engine(engine::EngineConfig{seed});
    game::BootstrapOptions bootstrap;
    bootstrap.dataDir = dataDir;
    bootstrap.followDeviceLanguage = true;  // LC_ALL=de_DE.UTF-8 plays in German until Settings say otherwise
    // The engine's mixer feeds the sound card through this queue; the engine owns it.
    auto stream = std::make_unique<engine::StreamAudioBackend>();
    // Taken before the move, which leaves `stream` null; the backend itself stays where it is on
    // the heap, so the reference remains good for the audio device.
    engine::StreamAudioBackend& backend = *stream;
    bootstrap.audio = std::move(stream);
    game::InstallGame(engine, std::move(bootstrap));
    // Made after the engine, so it closes first: the device thread reads the engine's queue.
    frontend::AudioDevice audio(backend);
    // The frame benchmark has already chosen the park, so this applies to the normal game and to a
    // timed start without --scene.
    if (scene.empty()) scene = game::kFirstSceneName;
    engine::Log::Info(std::string("parkidle ") + game::GameVersion());
    int code = frontend::RunWindowed(options, [&] {
        // A scene name that cannot be loaded falls back to the park instead of ending the run.
        if (!engine::SceneManager::LoadSceneNow(scene)) engine::SceneManager::LoadSceneNow(game::kParkSceneName);
        // Undrawn game time fills the busy park's queues before the measured frames.
        if (frameBench) engine.RunSeconds(app::FrameBench::kWarmUpSeconds);
    });
    if (startBench) startBench->Print(stdout);
    if (frameBench) frameBench->Print(stdout, options.width, options.height);
    // Closed by hand because the destructor would run only after ShutdownGame, with the device
    // thread still reading the queue.
    audio.Close();
    game::ShutdownGame();
    return code;
}
