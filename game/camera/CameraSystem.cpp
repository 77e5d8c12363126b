#include "game/camera/CameraSystem.h"

#include "engine/core/GameObject.h"

namespace game {

void CameraSystem::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void CameraSystem::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void CameraSystem::SetAmountOfCenterPos(int amount) { amountOfCenterPos = amount; }
void CameraSystem::SetActiveCam(bool on) { camActive = on; }
void CameraSystem::ChangeZone(int index) { currentCenterIndex = index; }

}  // namespace game
