#pragma once

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

// The popup that announces a newly reachable food area. The HUD fills it with SetupDisplay and
// then shows `parent`; the popup's widgets, countdown and go button grow with the progression work.
class NewLocationNotice : public engine::Component {
public:
    engine::GameObject* parent = nullptr;  // the popup's root, shown by the HUD

    void SetupDisplay(int lv);
};

}  // namespace game
