#include "game/economy/UserLevel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/NumberFormat.h"
#include "game/camera/CameraSystem.h"
#include "game/data/StLevelStatTable.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneLoader.h"
#include "game/persistence/GameData.h"
#include "game/progression/Franchise.h"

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

engine::Connection UserLevel::WatchProgress(ProgressHandler handler, const void* owner) {
    return engine::Watch(Changed, progress(), std::move(handler), owner);
}

void UserLevel::Announce(const Progress& before) {
    const Progress after = progress();
    if (after == before) return;
    Changed.Invoke(before, after);
}

// Listeners hear the set-up while finishLoad is still false: the level bar fills without the
// level-up sound.
void UserLevel::Init(int lv, float exp) {
    if (finishLoad) return;
    const Progress before = progress();
    level = lv;
    experience = exp;
    GrantExperience(0, true);
    Announce(before);
    SetCamera();
    finishLoad = true;
    if (GameManager::instance) GameManager::instance->callbackWhenLevelLoadDone();
}

void UserLevel::GrantExperience(int amount, bool isInitExp) {
    const Progress before = progress();
    const float high = ExperienceOfLevel(level + 1);
    // The franchise's stars bring guests' experience in faster, in every park after the first.
    const double franchise = Franchise::ExperienceFactorNow();
    if (level == 1) {
        experience += franchise != 1.0 ? static_cast<float>(amount * franchise) : static_cast<float>(amount);
    } else {
        if (experience >= high && !isInitExp) return;
        float scaled = static_cast<float>(amount);
        if (level >= 21 && level <= 45)
            scaled *= 0.5f;
        else if (level >= 46)
            scaled /= 3.0f;
        if (franchise != 1.0) scaled = static_cast<float>(scaled * franchise);
        experience += scaled;
    }
    // Within the set-up, Init announces the whole change once.
    if (!isInitExp) Announce(before);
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
    const Progress before = progress();
    level += 1;
    experience = ExperienceOfLevel(level);
    // The camera reaches the new zone before anyone hears of it (the new-location notice takes
    // the camera there).
    SetCamera();
    Announce(before);
}

bool UserLevel::OpensNewLocation(int lv) { return lv == 20 || lv == 45; }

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
