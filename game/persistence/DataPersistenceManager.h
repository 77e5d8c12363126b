#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

// Holds all progress of the player (gameData) for the scene, loads it from the save file at
// start-up and hands it to every persistent component, and keeps the file in step with it.
// One per scene, reached through `instance`; it does not survive a scene change.
//
// One change set, one write: a component that changed marks the save dirty (MarkDirty, or the
// wallet's and the level's change events, which the manager listens to); its state is taken
// into the live data at once, and the file is written once, at the end of the frame. So a
// purchase (payment and new level) or a sale (gold and experience) reaches the file whole or
// not at all. Waiting changes are written at once when the application pauses or quits, when
// the manager goes, and before an advertisement or a store dialog opens (SaveNow).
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
    void LateUpdate() override;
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
    // Adds `target` to the list when it is new and takes its state into the live data; the file
    // is written at the end of the frame. With no target only the write is asked for.
    void MarkDirty(IDataPersistence* target);
    // The same as MarkDirty.
    void SaveCertainObj(IDataPersistence* target) { MarkDirty(target); }
    // Writes the file now if changes wait for the end of the frame.
    void SaveNow();
    // Changes wait for the end of the frame.
    bool dirty() const { return dirty_; }
    // Files written by this manager (each one whole save), for the figures of a run.
    long long fileWrites() const { return fileWrites_; }
    // Writes the file as the data stands, now.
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

    // Writes the file now, if changes wait, with the manager in the scene (nothing without it).
    static void SaveNowIfAny();

private:
    void WriteFile();
    bool HeldAfterReplace(const char* what) const;
    void Flush();
    void ListenToPlayer();

    bool dirty_ = false;
    long long fileWrites_ = 0;
    bool parkReplaced_ = false;
    engine::ScopedConnection goldConnection_;
    engine::ScopedConnection gemsConnection_;
    engine::ScopedConnection progressConnection_;
};

}  // namespace game
