#pragma once

namespace engine {
class GameObject;
}

namespace game {

struct ParkSceneRefs;

// Objects of the park scene built by the hud/ subsystem, for the other builders to link to.
struct HudRefs {
};

// Builds the hud/ part of the park scene "BehaviourTest" under its own root object.
void BuildHudLayout(ParkSceneRefs& refs);

}  // namespace game
