/*
 * Tracks the player's level and experience and spreads changes to the HUD, area buttons,
 * navigation, camera and save. Experience is a running total compared with the level table's
 * thresholds, not a count that restarts from zero at each level. Saved values or, failing those,
 * the new-player defaults enter through Init, which takes effect only once; afterwards
 * GrantExperience raises the total and LevelUp moves to the next level.
 */
#include "game/economy/UserLevel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NumberFormat.h"
#include "game/camera/CameraSystem.h"
#include "game/data/StLevelStatTable.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/hud/UIManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/persistence/GameData.h"
#include "game/progression/Navigation.h"

namespace game {

// A level without a row gives 0, which CanLevelUp reads as the end of the table.
float UserLevel::ExperienceOfLevel(int n) {
    const StLevelStat* row = StLevelStatTable::getStLevelStatByID(n);
    return row ? static_cast<float>(row->Experience) : 0.0f;
}

void UserLevel::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void UserLevel::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// Init applies once per run, so the saved level must reach it before this first-frame set-up
// of a brand-new player. The scene builds the loader first, so its first frame loads the save
// before this one; asking the loader here as well keeps that true whatever the order.
void UserLevel::Start() {
    if (SceneLoader* loader = engine::SceneManager::FindObjectOfType<SceneLoader>()) loader->LoadSaveData();
    Init(1, 0.0f);
}

void UserLevel::Init(int lv, float exp) {
    if (finishLoad) return;
    level = lv;
    experience = exp;
    if (UIManager::Instance) UIManager::Instance->UpdateLvl();
    // Granting nothing draws the bar from the starting total; the init flag also keeps this call
    // from saving.
    GrantExperience(0, true);
    SetCamera();
    finishLoad = true;
    if (GameManager::instance) GameManager::instance->callbackWhenLevelLoadDone();
}

void UserLevel::GrantExperience(int amount, bool isInitExp) {
    const float high = ExperienceOfLevel(level + 1);
    if (level == 1) {
        experience += static_cast<float>(amount);
    } else {
        // From level 2 on, a total that has reached the next threshold takes no more until
        // LevelUp. The test runs before the addition, so one grant can still overshoot.
        if (experience >= high && !isInitExp) return;
        float scaled = static_cast<float>(amount);
        // Higher levels earn less per grant: 100 points count as 50 at levels 21 to 45, and 90
        // count as 30 from level 46.
        if (level >= 21 && level <= 45)
            scaled *= 0.5f;
        else if (level >= 46)
            scaled /= 3.0f;
        experience += scaled;
    }
    if (UIManager::Instance) UIManager::Instance->UpdateLevelSlider(BarFraction(), isInitExp);
    if (!isInitExp) Save();
}

float UserLevel::BarFraction() const {
    const float low = ExperienceOfLevel(level);
    const float high = ExperienceOfLevel(level + 1);
    // Past the last level both thresholds can be 0; a full bar is the honest reading then.
    const float span = high - low;
    // With thresholds of 100 and 300, a total of 150 fills a quarter of the bar.
    return span != 0.0f ? (experience - low) / span : 1.0f;
}

void UserLevel::ForceGrantExperience(int amount) { GrantExperience(amount, false); }

bool UserLevel::CanLevelUp() const {
    const float next = ExperienceOfLevel(level + 1);
    if (next == 0.0f) return false;
    return experience >= next;
}

void UserLevel::LevelUp(bool isForce) {
    if (!CanLevelUp() && !isForce) return;
    level += 1;
    // The total restarts at the new level's threshold: anything above it is dropped, and a forced
    // level-up from below is raised to it.
    experience = ExperienceOfLevel(level);
    if (UIManager::Instance) UIManager::Instance->UpdateLvl();
    if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateAllUIButtons();
    if (Navigation::Instance) Navigation::Instance->UnlockNavigation();
    UnlockNewLocation();
    SetCamera();
    Save();
}

void UserLevel::UnlockNewLocation() {
    // Exact matches suffice because LevelUp moves one level at a time, so an unlock fires on
    // reaching the level and not on loading it.
    if (level != 20 && level != 45) return;
    if (AreaUIButton::Instance) AreaUIButton::Instance->UnlockNewLocation(level);
    if (UIManager::Instance) UIManager::Instance->EnableNewLocationNotice(level);
}

void UserLevel::SetCamera() {
    CameraSystem* camera = CameraSystem::Instance;
    if (!camera) return;
    int centres = 2;
    glm::vec2 boundMin{-9.0f, -2.5f};
    // Ranges rather than exact levels, since Init also comes here with a loaded level such as 30,
    // which gets three centres.
    if (level >= 45) {
        centres = 4;
        boundMin = {-9.0f, -30.0f};
    } else if (level >= 20) {
        centres = 3;
        boundMin = {-9.0f, -16.0f};
    }
    camera->SetAmountOfCenterPos(centres);
    camera->cameraBoundMin = boundMin;
    camera->cameraBoundMax = {5.0f, 20.0f};
}

void UserLevel::Save() {
    if (DataPersistenceManager::instance) DataPersistenceManager::instance->SaveCertainObj(this);
}

void UserLevel::LoadData(GameData& data) { LoadPlayerData(&data.playerData); }

void UserLevel::LoadPlayerData(const PlayerData* playerData) {
    if (!playerData) {
        engine::Log::Warning("Cannot Load game Data");
        return;
    }
    engine::Log::Warning("LOAD LEVEL DATA: " + std::to_string(playerData->level) +
                         " And EXP: " + engine::NumberFormat::Format(playerData->exp, "G"));
    Init(playerData->level, playerData->exp);
}

void UserLevel::SaveData(GameData& data) {
    data.playerData.level = level;
    data.playerData.exp = experience;
}

}  // namespace game
