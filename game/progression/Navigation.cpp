#include "game/progression/Navigation.h"

#include "engine/core/GameObject.h"

namespace game {

void Navigation::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void Navigation::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Navigation::Init() { isDisplay = true; }
void Navigation::Hide() { isDisplay = false; }
void Navigation::UnlockNavigation() {}

}  // namespace game
