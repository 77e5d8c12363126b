#pragma once

#include "engine/core/Component.h"

namespace game {

// The upgrade buttons of the gate and the three areas: their looks follow the wallet and
// the player level. Reached through `Instance`.
class AreaUIButton : public engine::Component {
public:
    static inline AreaUIButton* Instance = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void UpdateAllUIButtons();
    void UpdateGateUIButtons();
    void UpdateAreaUIButtons(int areaId);
    void UnlockNewLocation(int level);
};

}  // namespace game
