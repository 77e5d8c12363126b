#include "game/flow/GameBootstrap.h"

#include <algorithm>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/nav/NavSystem.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/Preferences.h"
#include "engine/store/PhoneStore.h"
#include "engine/ui/EventSystem.h"
#include "game/services/LanguageSetting.h"
#include "game/flow/PreferencesSaver.h"
#include "game/services/BatterySaver.h"
#include "game/services/LargerText.h"
#include "game/services/DefaultProductCatalog.h"
#include "game/services/StandardSoundBank.h"
// The one include from game/flow into game/scenes: scenes are built from every topic's classes,
// the flow among them, so scenes sit above flow. Installing the game is the single moment that
// needs both, and keeping it here spares each app (window, headless, browser) repeating it.
#include "game/scenes/GameScenes.h"

namespace game {
namespace {

// Order of the engine systems within each frame phase.
constexpr int kAudioOrder = 900;  // after everything that starts or stops sounds

// Held from the start of a run to its end.
engine::DataFolderLock& FolderLock() {
    static engine::DataFolderLock lock;
    return lock;
}

}  // namespace

void InstallGame(engine::Engine& engine, BootstrapOptions options) {
    if (!options.dataDir.empty()) engine::DataFolder::SetOverride(options.dataDir);
    engine::DataFolder::Create();
    // One game per folder, checked before the log, the preferences or the save are touched.
    engine::DataFolderLock lock;
    std::string lockError;
    switch (lock.Acquire(engine::DataFolder::Path(), lockError)) {
        case engine::DataFolderLock::Outcome::InUse: throw engine::DataFolderLock::InUseError(lockError);
        case engine::DataFolderLock::Outcome::Failed:
            engine::Log::Warning("Playing without the data folder's lock: " + lockError);
            break;
        case engine::DataFolderLock::Outcome::Locked: break;
    }
    FolderLock() = std::move(lock);
    engine::Log::SetLogFile(engine::DataFolder::Path() + "/parkidle.log");
    engine::Preferences::Open(engine::DataFolder::Path());
    BatterySaver::Apply();
    LargerText::Apply();
    LanguageSetting::followDevice = options.followDeviceLanguage;

    engine.AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
    engine.AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
    ParkSettings::SetMostGuests(options.mostGuests);
    engine::NavMeshSettings nav;
    // Every guest gets a place in the crowd, with room for the park's other walkers.
    nav.maxAgents = std::max(nav.maxAgents, ParkSettings::mostGuests() + 64);
    engine.AddSystem<engine::NavSystem>(engine::NavSystem::kOrder,
                                        options.straightLineWalking ? engine::NavSystem::Mode::StraightLine
                                                                    : engine::NavSystem::Mode::NavMesh,
                                        nav);
    auto& audio = engine.AddSystem<engine::AudioSystem>(kAudioOrder, std::move(options.audio));
    game::StandardSoundBank::Load(audio);
    engine.AddSystem<engine::AdNetwork>(engine::AdNetwork::kOrder, options.ads);
    if (options.store.dataFolder.empty()) options.store.dataFolder = engine::DataFolder::Path();
    // The store lists the game's gem packs unless a test or tool gave it another listing.
    if (options.store.listingJson.empty()) options.store.listingJson = std::string(DefaultProductCatalog::Json());
    engine.AddSystem<engine::PhoneStore>(engine::PhoneStore::kOrder, options.store);

    // Preferences are written through at once; pausing and quitting also make them durable.
    engine.AddSystem<PreferencesSaver>(PreferencesSaver::kOrder, engine);

    RegisterGameScenes();
}

void ShutdownGame() {
    // The scene objects go first, while the preferences are still open: the save system
    // stores the last-leave time when it goes, and the next run's offline earnings need it.
    if (engine::Engine* engine = engine::Engine::Current()) {
        std::vector<engine::Ref<engine::GameObject>> roots;
        engine->ForEachObject([&](engine::GameObject& object) {
            if (!object.parent()) roots.emplace_back(&object);
        });
        for (engine::Ref<engine::GameObject>& root : roots)
            if (root) engine::GameObject::DestroyImmediate(root.get());
    }
    engine::Preferences::Close();
    engine::Log::SetLogFile("");
    FolderLock().Release();
}

}  // namespace game
