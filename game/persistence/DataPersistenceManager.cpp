#include "game/persistence/DataPersistenceManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DateTimeText.h"
#include "engine/platform/LocalClock.h"
#include "engine/platform/Preferences.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"

namespace game {
namespace {

// Stores `value` under the last-leave key and returns the text written.
std::string StoreLastLogin(const engine::DateTime& value) {
    const std::string text = engine::DateTimeText::Format(value);
    engine::Preferences::SetString(DataPersistenceManager::DATE_TIME_KEY, text);
    return text;
}

}  // namespace

DataPersistenceManager::Entry::Entry(IDataPersistence* object) : object_(object) {
    // The interface itself carries no lifetime, so the cast looks for a component behind it. Other
    // objects get no token, and get() then returns them unchecked, so they must outlive their
    // entry.
    if (auto* component = dynamic_cast<engine::Component*>(object)) lifetime_ = component->lifetime();
}

IDataPersistence* DataPersistenceManager::Entry::get() const {
    if (lifetime_ && !lifetime_->object) return nullptr;
    return object_;
}

void DataPersistenceManager::Awake() {
    // A second manager leaves before it makes a handler, so it never opens the save file and the
    // first one stays registered.
    if (instance && instance != this) {
        engine::Log::Warning("DataPersistenceManager EXIST");
        engine::GameObject::Destroy(this);
        return;
    }
    engine::Log::Warning("DataPersistenceManager CREATE");
    instance = this;
    // With the default name and index the file is called gamedata0.
    dataHandler.emplace(engine::DataFolder::Path(), fileName + std::to_string(saveDataIndex),
                        useEncryption);
}

void DataPersistenceManager::Update() {
    if (dataHandler) dataHandler->FlushIfDue();
}

// After every Update, routine and delayed call of the frame: the frame's changes are one write.
void DataPersistenceManager::LateUpdate() { SaveNow(); }

void DataPersistenceManager::OnApplicationPause(bool paused) {
    if (!paused) return;
    SaveNow();
    Flush();
}

void DataPersistenceManager::OnApplicationQuit() {
    SaveNow();
    Flush();
}

void DataPersistenceManager::OnDestroy() {
    const std::string text = StoreLastLogin(engine::LocalClock::Now());
    engine::Log::Warning("DataPersistenceManager DESTROY " + text);
    if (instance == this) {
        SaveNow();
        Flush();
        instance = nullptr;
    }
}

void DataPersistenceManager::Flush() {
    if (dataHandler) dataHandler->Flush();
}

void DataPersistenceManager::init() {
    // The list has to be filled before LoadGame, which hands the data only to components already
    // in it.
    dataPersistenceObjects = FindAllDataPersistenceObjects();
    LoadGame();
}

// From the load on: what the wallet and the level announce is what they loaded until then.
void DataPersistenceManager::ListenToPlayer() {
    if (GoldManager* wallet = GoldManager::instance) {
        auto mark = [this, wallet](const IdleNumber&, const IdleNumber&) { MarkDirty(wallet); };
        goldConnection_ = wallet->GoldChanged.Subscribe(mark);
        gemsConnection_ = wallet->GemsChanged.Subscribe(mark);
    }
    if (UserLevel* player = UserLevel::Instance) {
        // The level's set-up (from level 0) is what the save holds already, not a change.
        progressConnection_ = player->Changed.Subscribe(
            [this, player](const UserLevel::Progress& before, const UserLevel::Progress&) {
                if (before.level != 0) MarkDirty(player);
            });
    }
}

std::vector<DataPersistenceManager::Entry> DataPersistenceManager::FindAllDataPersistenceObjects()
    const {
    const std::vector<IDataPersistence*> found =
        engine::SceneManager::FindObjectsOfType<IDataPersistence>();
    return std::vector<Entry>(found.begin(), found.end());
}

void DataPersistenceManager::RefreshDataPersistenceObjs() {
    dataPersistenceObjects = FindAllDataPersistenceObjects();
}

void DataPersistenceManager::NewGame() {
    const GameData fresh;
    if (dataHandler) {
        dataHandler->Save(fresh);
        // Save returns no result, so reading the file back is what shows whether there is a usable
        // save.
        gameData = dataHandler->Load();
    }
    if (!gameData) {
        // The new game could not be written and read back (the error is logged): play goes
        // on with it in memory, and every later change tries the file again.
        gameData = fresh;
    }
}

void DataPersistenceManager::LoadGame() {
    gameData = dataHandler ? dataHandler->Load() : std::nullopt;
    if (!gameData) {
        engine::Log::Warning("NO DATA WAS FOUND, Initializing data to defaults.");
        NewGame();
    }
    // By index: a component may report back (and so join the list) while it loads.
    const std::size_t count = dataPersistenceObjects.size();
    for (std::size_t i = 0; i < count && i < dataPersistenceObjects.size(); ++i)
        if (IDataPersistence* object = dataPersistenceObjects[i].get()) object->LoadData(*gameData);
    ListenToPlayer();
}

bool DataPersistenceManager::HeldAfterReplace(const char* what) const {
    if (parkReplaced_) engine::Log::Warning(std::string(what) + " after the park was replaced; nothing written");
    return parkReplaced_;
}

void DataPersistenceManager::ReplacePark(const GameData& park) {
    if (HeldAfterReplace("ReplacePark")) return;
    gameData = park;
    WriteFile();
    Flush();
    dirty_ = false;
    parkReplaced_ = true;
}

void DataPersistenceManager::MarkDirty(IDataPersistence* target) {
    if (HeldAfterReplace("SaveCertainObj")) return;
    if (target && std::find(dataPersistenceObjects.begin(), dataPersistenceObjects.end(), target) ==
                      dataPersistenceObjects.end())
        dataPersistenceObjects.emplace_back(target);
    if (!gameData) {
        // Before the save is loaded the data is not the player's: writing it would replace
        // their progress with a new game.
        engine::Log::Warning("SaveCertainObj before the save data was loaded; nothing written");
        return;
    }
    // Taken now, so a component that goes before the end of the frame loses nothing.
    if (target) target->SaveData(*gameData);
    dirty_ = true;
}

void DataPersistenceManager::SaveNow() {
    if (dirty_) WriteFile();
}

void DataPersistenceManager::SaveNowIfAny() {
    if (instance) instance->SaveNow();
}

void DataPersistenceManager::SaveGame() {
    if (HeldAfterReplace("SaveGame")) return;
    if (!gameData) {
        engine::Log::Warning("SaveGame before the save data was loaded; nothing written");
        return;
    }
    const std::size_t count = dataPersistenceObjects.size();
    for (std::size_t i = 0; i < count && i < dataPersistenceObjects.size(); ++i) {
        IDataPersistence* object = dataPersistenceObjects[i].get();
        if (!object) continue;
        engine::Log::Warning(nlohmann::ordered_json(*gameData).dump());
        object->SaveData(*gameData);
    }
    WriteFile();
}

void DataPersistenceManager::ForceSave() {
    if (HeldAfterReplace("ForceSave")) return;
    if (!gameData) {
        engine::Log::Warning("ForceSave before the save data was loaded; nothing written");
        return;
    }
    WriteFile();
}

void DataPersistenceManager::WriteFile() {
    dirty_ = false;
    if (!dataHandler || !gameData) return;
    dataHandler->Save(*gameData);
    ++fileWrites_;
}

void DataPersistenceManager::SaveDateTime(const engine::DateTime& value) {
    // Needs neither gameData nor the file handler, so it also works before the load.
    engine::Log::Warning("SAVE LAST LOGIN " + StoreLastLogin(value));
}

}  // namespace game
