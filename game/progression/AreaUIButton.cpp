#include "game/progression/AreaUIButton.h"

#include "engine/core/GameObject.h"

namespace game {

void AreaUIButton::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void AreaUIButton::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void AreaUIButton::UpdateAllUIButtons() {}
void AreaUIButton::UpdateGateUIButtons() {}
void AreaUIButton::UpdateAreaUIButtons(int) {}
void AreaUIButton::UnlockNewLocation(int) {}

}  // namespace game
