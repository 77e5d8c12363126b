#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "game/park/ObjectTemplate.h"
#include "game/scenes/ParkGeometry.h"
#include "game/scenes/ParkLayout.h"
#include "game/scenes/ParkProps.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace game {
class Booth;
}  // namespace game

namespace game::park_layout {

struct Builder {
    ParkRefs& park;
    ParkSprites sprites;
    ObjectTemplate goldText = FloatingGoldText();

    void Ground(GameObject* root);
    void Road(GameObject* root);
    engine::GameObject& VehicleBody(GameObject* parent, const std::string& name, bool large, vec4 colour,
                                    float length);
    void GateVehicle(GameObject* root);
    void Traffic(GameObject* root);
    // Queue slots of a booth: two columns snaking away from the window towards the road.
    static std::vector<vec3> BoothQueuePoints(float bx);
    void Gate(GameObject* root);
    Booth& BuildBooth(GameObject& gate, int n);
    // Queue slots of a stall: rows of five snaking south from beside the first stand.
    static std::vector<vec3> AreaQueuePoints(vec3 c);
    GameObject& StallModel(GameObject* parent, int level, const Theme& theme);
    GameObject& Chef(GameObject* parent, vec3 local);
    // The sights of each theme: something to look at and jump for.
    void SightShape(GameObject* sight, int id, int which, const Theme& theme);
    GameObject& AreaDecoration(GameObject* parent, int id, int index, vec3 local, const Theme& theme);
    void Area(GameObject* root, int id);
    void Pool(GameObject* root);
    void NavGround();
};

}  // namespace game::park_layout
