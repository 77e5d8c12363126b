#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Ambient road traffic: a random body drives from startPos to endPos, waits a little, and
// comes again with another body. It carries no guests.
class Vehicles : public engine::Component {
public:
    std::vector<engine::GameObject*> vehicleList;  // the bodies
    engine::Transform* mainObj = nullptr;          // moved along the road
    engine::Transform* startPos = nullptr;
    engine::Transform* endPos = nullptr;
    float minMoveTime = 15.0f;               // seconds for one drive, at least
    float maxMoveTime = 25.0f;               // seconds for one drive, at most
    float minDelay = 1.0f;                   // seconds before a drive starts, at least
    float maxDelay = 3.0f;                   // seconds before a drive starts, at most
    engine::GameObject* currSkin = nullptr;  // the body shown

    void playAnim();
    void randomSkin();
    void resetSkin();

    void Start() override;
    void OnDisable() override;
};

}  // namespace game
