#pragma once

#include "engine/core/Component.h"

namespace game {

// The zone navigation bar. Reached through `Instance`.
class Navigation : public engine::Component {
public:
    static inline Navigation* Instance = nullptr;

    bool isDisplay = false;  // the bar is shown

    void Awake() override;
    void OnDestroy() override;

    void Init();
    void Hide();
    void UnlockNavigation();
};

}  // namespace game
