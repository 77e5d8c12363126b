#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace game {

// The park camera: drag, pinch, zone centring and the zone ranges. Reached through `Instance`.
class CameraSystem : public engine::Component {
public:
    static inline CameraSystem* Instance = nullptr;

    bool allowMove = false;           // the player may move the camera
    int currentCenterIndex = 0;       // zone the camera is centred on
    int amountOfCenterPos = 2;        // zones the camera can snap to
    glm::vec2 cameraBoundMin{-9.0f, -2.5f};
    glm::vec2 cameraBoundMax{5.0f, 20.0f};
    bool camActive = true;            // the park camera is shown

    void Awake() override;
    void OnDestroy() override;

    void SetAmountOfCenterPos(int amount);
    void SetActiveCam(bool on);
    void ChangeZone(int index);
};

}  // namespace game
