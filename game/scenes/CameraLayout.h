#pragma once

#include <array>

#include <glm/vec3.hpp>

namespace engine {
class Camera;
class GameObject;
class Light;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class CameraSystem;
struct ParkSceneRefs;

// Zone centres along world z, in zone order: gate, Japan, China, Mexico (metres, on the
// ground). The park's layout places each zone around its centre.
inline constexpr std::array<glm::vec3, 4> kZoneCenters{{
    {0.0f, 0.0f, 12.0f},   // gate
    {0.0f, 0.0f, 0.0f},    // Japan
    {0.0f, 0.0f, -14.0f},  // China
    {0.0f, 0.0f, -28.0f},  // Mexico
}};

// Objects of the park scene built by the camera/ subsystem, for the other builders to link to.
struct CameraRefs {
    engine::GameObject* rig = nullptr;            // the object the view follows
    CameraSystem* cameraSystem = nullptr;         // on the rig
    engine::VirtualCamera* virtualCamera = nullptr;
    engine::Camera* mainCamera = nullptr;         // renders the park
    engine::Light* sun = nullptr;
    engine::Transform* mainMap = nullptr;         // the ground plane the drag runs on
    engine::GameObject* clickEffectCanvas = nullptr;
};

// Builds the camera/ part of the park scene "BehaviourTest" under its own root object.
void BuildCameraLayout(ParkSceneRefs& refs);

}  // namespace game
