#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/platform/DateTime.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

// Holds all progress of the player (gameData) for the scene, loads it from the save file at
// start-up and hands it to every persistent component, and rewrites the file whenever a
// component reports a change (SaveCertainObj). One per scene, reached through `instance`; it
// does not survive a scene change.
//
// The file name, index and scrambling are scene data: the scene sets them while the object is
// still inactive, before the manager's creation makes its file handler.
//
// Writes are synchronous and reach the operating system at once. They are made durable on the
// disk when the application pauses or quits, when the manager goes, and otherwise within the
// handler's durableIntervalSeconds (checked every frame).
class DataPersistenceManager : public engine::Component {
public:
    // A component in the list, checked before use: a destroyed component is skipped.
    class Entry {
    public:
        Entry(IDataPersistence* object);  // NOLINT(google-explicit-constructor): a checked pointer
        IDataPersistence* get() const;
        bool operator==(const IDataPersistence* other) const { return get() == other; }

    private:
        IDataPersistence* object_ = nullptr;
        // Lifetime of the component behind `object_`; null when it is no component.
        std::shared_ptr<engine::LifetimeToken> lifetime_;
    };

    static inline DataPersistenceManager* instance = nullptr;
    // Stored-preference key of the time the player last left the game.
    static constexpr const char* DATE_TIME_KEY = "LastLogin";

    std::string fileName = "gamedata";  // base name of the save file; scene data
    int saveDataIndex = 0;              // appended to the file name in decimal; scene data
    bool useEncryption = false;         // XOR-scramble the file; scene data

    std::optional<GameData> gameData;           // the live save data; none until LoadGame
    std::vector<Entry> dataPersistenceObjects;  // the components that receive LoadData
    std::optional<FileDataHandler> dataHandler; // made when the manager is created

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Collects the persistent components, then loads the game.
    void init();
    // Every active, enabled component of the loaded scenes that implements IDataPersistence, in
    // the scene search order.
    std::vector<Entry> FindAllDataPersistenceObjects() const;
    void RefreshDataPersistenceObjs();

    // Writes a new game to the file and loads it back.
    void NewGame();
    // Loads the file (a new game when it cannot be read) and hands it to every listed component.
    void LoadGame();
    // Asks every listed component for its state, then writes the file.
    void SaveGame();
    // Adds `target` to the list when it is new, asks it for its state, and writes the file; with
    // no target it only writes the file.
    void SaveCertainObj(IDataPersistence* target);
    // Writes the file as the data stands.
    void ForceSave();
    // Puts `park` in place of the live save with one write, made durable at once, and holds every
    // later write of this manager: the components of the park being left must not write their
    // state over the new park before their scene goes (a boost that ends, an ad that closes). The
    // next scene's manager loads `park` from the file.
    void ReplacePark(const GameData& park);
    bool parkReplaced() const { return parkReplaced_; }
    // Stores `value` as the last-leave time, as the current locale's general date-and-time text.
    void SaveDateTime(const engine::DateTime& value);

    // The live data, or null before LoadGame.
    GameData* getGameData() { return gameData ? &*gameData : nullptr; }
    std::optional<GameData>& getGameDataRef() { return gameData; }

private:
    void WriteFile();
    bool HeldAfterReplace(const char* what) const;
    void Flush();

    bool parkReplaced_ = false;
};

}  // namespace game
