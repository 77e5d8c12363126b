#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct ParkSceneRefs;

// Objects of the park scene built by the flow/ subsystem, for the other builders to link to.
struct CoreRefs {
};

// Builds the flow/ part of the park scene "BehaviourTest" under its own root object.
void BuildCoreLayout(ParkSceneRefs& refs);

}  // namespace game
