/*
 * Takes pictures of the game by letting the layout tour drive it and drawing the screens named in
 * a fixed table. The window must come first: it supplies the drawing surface and the real pixel
 * size the tour lays out for. The tour calls back with each screen's name; a listed one is drawn
 * and saved, the rest are passed over. The game's own files live in a temporary folder that is
 * gone at the end, while the pictures stay in the caller's folder.
 */
#include "apps/parkidle/ScreenshotTour.h"

#include <cctype>
#include <filesystem>
#include <map>

#include <unistd.h>

#include "apps/parkidle/LayoutTour.h"
#include "engine/core/Log.h"
#include "frontend/FrameRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/Window.h"

namespace app {

namespace {

// The screens kept, by the tour's name for them, and the file each goes to.
const std::map<std::string, std::string> kShots = {
    {"park start", "park-gate"},
    {"park Japan at level 1", "park-japan"},
    {"Gate decorations at level 1", "gate-decorations"},
    {"Japan decorations at level 1", "japan-decorations-locked"},
    {"shop scrolled 0%", "shop-top"},
    {"shop scrolled 100%", "shop-bottom"},
    {"shop notice", "shop-notice"},
    {"purchase dialog", "purchase-dialog"},
    {"lucky wheel", "lucky-wheel"},
    {"ad screen", "ad-screen"},
    {"lucky wheel after a spin", "lucky-wheel-prize"},
    {"park report", "park-report"},
    {"settings", "settings"},
    {"settings with larger text", "settings-larger-text"},
    {"import question", "import-question"},
    {"guide hand on the first upgrade", "guide-first-upgrade"},
    {"guide hand on BEST", "guide-best"},
    {"milestones", "milestones"},
    {"statistics", "statistics"},
    {"sell the park", "sell-park"},
    {"park Gate with gold", "park-gate-affordable"},
    {"park before China", "level-up"},
    {"level up beat", "level-up-beat"},
    {"park Japan maxed", "maxed-panel"},
    {"park start, an upgrade tapped without the gold", "upgrade-need-more"},
    {"new location notice", "new-location-notice"},
    {"China before opening", "china-construction"},
    {"China opening", "china-opening"},
    {"park Mexico at level 45", "park-mexico"},
    {"idle money reward", "idle-money-reward"},
    {"welcome back", "welcome-back"},
};

}  // namespace

// A picture that cannot be written is counted and the tour goes on, so one bad file does not cost
// the others; the count only turns the result into 1.
int ShootScreens(const std::string& folder, int width, int height) {
    frontend::WindowConfig config;
    config.width = width;
    config.height = height;
    config.hidden = true;
    frontend::Window window(config);
    if (!window.ok()) {
        engine::Log::Error(window.error());
        return 1;
    }
    frontend::FrameRenderer renderer;
    if (!renderer.ok()) return 1;
    std::error_code error;
    std::filesystem::create_directories(folder, error);

    LayoutTour::Options options;
    int drawableWidth = 0, drawableHeight = 0;
    // The drawable can hold more pixels than the window has units: 540x960 at a display scale of 2
    // gives 1080x1920. Layout, drawing and picture must share this size.
    window.DrawableSize(drawableWidth, drawableHeight);
    options.screen = {static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)};
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("parkidle-screens-" + std::to_string(::getpid()));
    // The process id keeps simultaneous runs apart; clearing first drops what an earlier process
    // with the same id may have left, since the tour needs an empty folder.
    std::filesystem::remove_all(work, error);
    std::filesystem::create_directories(work, error);
    options.dataDir = work.string();
    int failures = 0;
    LayoutTour::Run(options, [&](const std::string& screen) {
        const auto shot = kShots.find(screen);
        // The match is exact: a screen renamed in the tour loses its picture without counting as a
        // failure.
        if (shot == kShots.end()) return;
        // Two frames, so effects that start with the screen have drawn once.
        for (int i = 0; i < 2; ++i) {
            renderer.Render(drawableWidth, drawableHeight, 1.0f / 30.0f);
            if (i == 1 && !frontend::WriteScreenshot(folder + "/" + shot->second + ".png", drawableWidth, drawableHeight))
                ++failures;
            window.Swap();
        }
    });
    std::filesystem::remove_all(work, error);
    return failures == 0 ? 0 : 1;
}

}  // namespace app
