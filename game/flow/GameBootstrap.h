#pragma once

#include <memory>
#include <string>

#include "engine/ads/AdsConfig.h"
#include "engine/audio/AudioBackend.h"
#include "engine/store/StoreConfig.h"
#include "game/scenes/ParkSettings.h"

namespace engine {
class Engine;
}  // namespace engine

namespace game {

// How a run of the game is hosted: the window and the simulator differ only here.
struct BootstrapOptions {
    std::string dataDir;                          // empty: the user's data folder
    bool straightLineWalking = false;             // the simulator's fast mode: no crowd steering
    int mostGuests = ParkSettings::kDefaultMostGuests;  // guests in the park at once
    std::unique_ptr<engine::AudioBackend> audio;  // null: sound is mixed and discarded
    engine::AdsConfig ads;                        // the simulated ad network's behaviour
    engine::StoreConfig store;                    // the simulated store; its data folder is set here
    // Until the player picks a language in Settings, take the device's locale (the window and
    // the browser do; the headless game stays en-US for the same texts on every machine).
    bool followDeviceLanguage = false;
};

// Installs the engine services the game runs on (path agents, audio, ...), opens the data
// folder and the stored preferences, and registers the game's scenes. Call once, right after
// the Engine is made and before the first scene loads.
void InstallGame(engine::Engine& engine, BootstrapOptions options);

// Ends the run: destroys the scene objects (their last words, such as the last-leave time, still
// reach the stored preferences), then closes what InstallGame opened.
void ShutdownGame();

}  // namespace game
