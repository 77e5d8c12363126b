#pragma once

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/ManualClock.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/FileDataHandler.h"

namespace game::testing {

// A loaded new game in a save system of its own folder, with the game manager and the HUD the
// economy reports to, as the park scene has them.
class SavedEconomyFixture : public ::testing::Test {
protected:
    static constexpr const char* kFileName = "economy";

    void SetUp() override {
        engine::DataFolder::SetOverride(folder.Path());
        engine::Preferences::Open(folder.Path());
        engine::GameObject& saveObject = engine::GameObject::Create("SaveSystem");
        saveObject.SetActive(false);
        save = &saveObject.AddComponent<DataPersistenceManager>();
        save->fileName = kFileName;
        saveObject.SetActive(true);
        save->dataHandler->syncToDisk = false;
        manager = &engine::GameObject::Create("GameManager").AddComponent<GameManager>();
        hud = &engine::GameObject::Create("HUD").AddComponent<UIManager>();
        AddParts();
        // As in the park scene, the save loads once its parts exist, and listens to them from then on.
        save->LoadGame();
    }
    // The economy's own components, made before the save loads.
    virtual void AddParts() {}
    // The end of the frame, for the save: the frame's changes are written.
    void EndFrame() { save->LateUpdate(); }
    void TearDown() override {
        engine::Preferences::Close();
        engine::DataFolder::ClearOverride();
    }

    // The save file as a fresh start would read it once the frame has ended.
    GameData FromFile() {
        EndFrame();
        FileDataHandler reader(folder.Path(), std::string(kFileName) + "0", false);
        reader.syncToDisk = false;
        std::optional<GameData> data = reader.Load();
        EXPECT_TRUE(data.has_value());
        return data.value_or(GameData{});
    }

    engine::TemporaryFolder folder;
    engine::ManualClock clock;
    engine::Engine engine;
    DataPersistenceManager* save = nullptr;
    GameManager* manager = nullptr;
    UIManager* hud = nullptr;
};

}  // namespace game::testing
