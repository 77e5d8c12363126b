#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct ParkSceneRefs;

// Objects of the park scene built by the services/ subsystem, for the other builders to link to.
struct ServicesRefs {
};

// Builds the services/ part of the park scene "BehaviourTest" under its own root object.
void BuildServicesLayout(ParkSceneRefs& refs);

}  // namespace game
