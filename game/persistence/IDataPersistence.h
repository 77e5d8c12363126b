#pragma once

namespace game {

struct GameData;

// A component that owns a piece of progress. The persistence manager hands it the loaded save
// data once at start-up and asks it to write its state back whenever it saves it.
class IDataPersistence {
public:
    virtual ~IDataPersistence() = default;

    // Takes the component's state from the loaded data. A component may keep references into
    // `data`; they stay valid as long as the manager's save data lives.
    virtual void LoadData(GameData& data) = 0;
    // Writes the component's state into `data`. The callee may replace the whole object.
    virtual void SaveData(GameData& data) = 0;

protected:
    IDataPersistence() = default;
    IDataPersistence(const IDataPersistence&) = default;
    IDataPersistence& operator=(const IDataPersistence&) = default;
};

}  // namespace game
