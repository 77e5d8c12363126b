#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct ParkSceneRefs;

// Objects of the park scene built by the camera/ subsystem, for the other builders to link to.
struct CameraRefs {
};

// Builds the camera/ part of the park scene "BehaviourTest" under its own root object.
void BuildCameraLayout(ParkSceneRefs& refs);

}  // namespace game
