#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct ParkSceneRefs;

// Objects of the park scene built by the park/ subsystem, for the other builders to link to.
struct ParkRefs {
};

// Builds the park/ part of the park scene "BehaviourTest" under its own root object.
void BuildParkLayout(ParkSceneRefs& refs);

}  // namespace game
