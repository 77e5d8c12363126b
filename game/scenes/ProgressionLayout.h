#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct ParkSceneRefs;

// Objects of the park scene built by the progression/ subsystem, for the other builders to link to.
struct ProgressionRefs {
};

// Builds the progression/ part of the park scene "BehaviourTest" under its own root object.
void BuildProgressionLayout(ParkSceneRefs& refs);

}  // namespace game
