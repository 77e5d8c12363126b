#include "game/economy/UserLevel.h"

#include "engine/core/GameObject.h"
#include "game/camera/CameraSystem.h"
#include "game/data/StLevelStatTable.h"
#include "game/hud/UIManager.h"
#include "game/progression/AreaUIButton.h"
#include "game/progression/Navigation.h"

namespace game {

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

// The save load runs before this first frame (the scene loader's own first frame comes first),
// so a saved level is already applied and this only sets up a brand-new player.
void UserLevel::Start() { Init(1, 0.0f); }

void UserLevel::Init(int lv, float exp) {
    if (finishLoad) return;
    level = lv;
    experience = exp;
    if (UIManager::Instance) UIManager::Instance->UpdateLvl();
    GrantExperience(0, true);
    SetCamera();
    finishLoad = true;
}

void UserLevel::GrantExperience(int amount, bool isInitExp) {
    const float low = ExperienceOfLevel(level);
    const float high = ExperienceOfLevel(level + 1);
    if (level == 1) {
        experience += static_cast<float>(amount);
    } else {
        if (experience >= high && !isInitExp) return;
        float scaled = static_cast<float>(amount);
        if (level >= 21 && level <= 45)
            scaled *= 0.5f;
        else if (level >= 46)
            scaled /= 3.0f;
        experience += scaled;
    }
    if (UIManager::Instance) {
        // Past the last level both thresholds can be 0; a full bar is the honest reading then.
        float span = high - low;
        float fraction = span != 0.0f ? (experience - low) / span : 1.0f;
        UIManager::Instance->UpdateLevelSlider(fraction, isInitExp);
    }
    if (!isInitExp) Save();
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
    experience = ExperienceOfLevel(level);
    if (UIManager::Instance) UIManager::Instance->UpdateLvl();
    if (AreaUIButton::Instance) AreaUIButton::Instance->UpdateAllUIButtons();
    if (Navigation::Instance) Navigation::Instance->UnlockNavigation();
    UnlockNewLocation();
    SetCamera();
    Save();
}

void UserLevel::UnlockNewLocation() {
    if (level != 20 && level != 45) return;
    if (AreaUIButton::Instance) AreaUIButton::Instance->UnlockNewLocation(level);
    if (UIManager::Instance) UIManager::Instance->EnableNewLocationNotice(level);
}

void UserLevel::SetCamera() {
    CameraSystem* camera = CameraSystem::Instance;
    if (!camera) return;
    int centres = 2;
    glm::vec2 boundMin{-9.0f, -2.5f};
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

void UserLevel::Save() {}

}  // namespace game
