// The game in a browser tab. The page (site/parkidle-page.js) mounts the save folder from
// IndexedDB before this runs, calls the exported functions below when the page is hidden or
// shown, and writes the folder back to IndexedDB after every change of a file in it.
#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/GameStateReport.h"
#include "engine/audio/StreamAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "frontend/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavSystem.h"
#include "game/GameVersion.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/GameManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/SaveTransfer.h"
#include "game/services/SettingMenu.h"
#include "web/BrowserRun.h"

extern "C" void parkidle_keep_sdl_helpers();  // BrowserHelpers.js

namespace {

// The folder the page mounts from IndexedDB; it must match site/parkidle-page.js.
constexpr const char* kSaveFolder = "/parkidle";

// The page's audio is called back on the page's thread between game frames: the mixer keeps
// about 85 ms queued and the device takes about 43 ms a call, so a slow frame stays inaudible.
constexpr int kAudioLatencyFrames = 4096;
constexpr int kAudioCallbackFrames = 2048;

// The page lives until the tab closes; main() returns into the browser's frame loop.
struct Page {
    engine::Engine engine{engine::EngineConfig{1}};
    engine::StreamAudioBackend* mixerQueue = nullptr;
    std::unique_ptr<frontend::AudioDevice> audio;
    std::unique_ptr<web::BrowserRun> run;
};

Page* page = nullptr;

// The first purchase (gold or gems spent once the park is set up) is when a player has something
// to lose: the page then asks the browser to keep its storage.
struct Wallet {
    bool seen = false;
    bool told = false;
    game::IdleNumber gold{0, 0};
    game::IdleNumber gem{0, 0};
};
Wallet wallet;

void WatchFirstPurchase() {
    if (wallet.told || !game::GoldManager::instance || !game::GameManager::instance ||
        !game::GameManager::instance->setUpDone()) {
        return;
    }
    const game::IdleNumber gold = game::GoldManager::instance->currentGold;
    const game::IdleNumber gem = game::GoldManager::instance->currentGem;
    if (wallet.seen && (wallet.gold > gold || wallet.gem > gem)) {
        wallet.told = true;
        EM_ASM({ if (Module.parkidleFirstPurchase) Module.parkidleFirstPurchase(); });
    }
    wallet.seen = true;
    wallet.gold = gold;
    wallet.gem = gem;
}

void Frame() {
    page->run->Frame();
    WatchFirstPurchase();
}

}  // namespace

extern "C" {

// The page was hidden or left (1), or is visible again (0).
EMSCRIPTEN_KEEPALIVE void parkidle_page_hidden(int hidden) {
    if (page && page->run) page->run->SetPageHidden(hidden != 0);
}

// What a player would see now, as JSON: the game's state, its widgets (reference pixels of
// 1080 x 1920, origin at the bottom left) and the page's frame figures. Read by the page's
// tests and its figures; valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* parkidle_state() {
    static std::string text;
    nlohmann::ordered_json state;
    if (page && page->run) {
        state["state"] = sim::GameState();
        state["widgets"] = sim::ActiveWidgets();
        state["frames"] = page->run->frames();
        // How the guests walk: the navigation mesh's crowd, or the fast mode's straight lines.
        const auto* nav = page->engine.GetSystem<engine::NavSystem>();
        state["walking"] = !nav ? "none" : nav->mode() == engine::NavSystem::Mode::NavMesh ? "crowd" : "straight";
        state["frameMilliseconds"] = page->run->TakeAverageFrameMilliseconds();
    }
    text = state.dump();
    return text.c_str();
}

// Whether the game's settings panel is open: the page adds the browser's own rows under it.
EMSCRIPTEN_KEEPALIVE int parkidle_settings_open() {
    auto* menu = engine::SceneManager::FindObjectOfType<game::SettingMenu>();
    return menu && menu->gameObject().activeInHierarchy() ? 1 : 0;
}

// The player touched the page: the page's audio opens now. Browsers keep sound off until the
// first touch anyway, and opening it at the start cost the first frame a moment; until then
// the mixer's queue stays full and the mixer waits.
EMSCRIPTEN_KEEPALIVE void parkidle_start_sound() {
    if (page && !page->audio && page->mixerQueue) {
        page->audio = std::make_unique<frontend::AudioDevice>(*page->mixerQueue, kAudioCallbackFrames);
    }
}

// The settings panel's save code, asked for from the page's backup offer.
EMSCRIPTEN_KEEPALIVE void parkidle_export_save_code() {
    if (game::SaveTransfer::Instance) game::SaveTransfer::Instance->OnClickExport();
}

}  // extern "C"

int main() {
    parkidle_keep_sdl_helpers();
    page = new Page();
    game::BootstrapOptions bootstrap;
    bootstrap.dataDir = kSaveFolder;
    bootstrap.followDeviceLanguage = true;  // LC_ALL=de_DE.UTF-8 plays in German until Settings say otherwise
    // The mixer feeds the page's audio context through this queue; it starts on the first touch.
    auto stream = std::make_unique<engine::StreamAudioBackend>(kAudioLatencyFrames, 4 * kAudioLatencyFrames);
    page->mixerQueue = stream.get();
    bootstrap.audio = std::move(stream);
    game::InstallGame(page->engine, std::move(bootstrap));
    // The browser's console keeps the log; a log file in the save folder would be written back
    // to IndexedDB with every line.
    engine::Log::SetLogFile("");
    engine::Log::Info(std::string("parkidle ") + game::GameVersion() + " in a browser");
    page->run = std::make_unique<web::BrowserRun>(page->engine);
    if (!page->run->Open([] { engine::SceneManager::LoadSceneNow(game::kFirstSceneName); })) {
        EM_ASM({ if (Module.parkidleFailed) Module.parkidleFailed("The game could not start its drawing."); });
        return 1;
    }
    EM_ASM({ if (Module.parkidleStarted) Module.parkidleStarted(); });
    emscripten_set_main_loop(&Frame, 0, 1);
    return 0;
}
