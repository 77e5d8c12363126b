#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/nav/NavMeshSource.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Booth;
class ObjectsPool;
class RewardSight;
class Stall;
class Transportation;
class Vehicles;
class WaitingQueue1;

struct ParkSceneRefs;

// One food area as the area manager sees it.
struct ParkAreaRefs {
    int id = 0;                                 // 0 Japan, 1 China, 2 Mexico
    engine::GameObject* area = nullptr;         // the area's content, shown once it is open
    engine::GameObject* contruction = nullptr;  // construction site; null for Japan
    engine::Button* contructionBtn = nullptr;   // the site's button (open the area); null for Japan
    Stall* stall = nullptr;
    WaitingQueue1* queue = nullptr;                // the stall's queue
    std::vector<RewardSight*> rewardSights;        // tappable reward points
    std::vector<engine::GameObject*> decorations;  // decorations 1 to 4, hidden until bought
    glm::vec3 centre{0.0f};                        // the area's zone centre on the ground
};

// Objects of the park scene built by the park/ subsystem, for the other builders to link to.
struct ParkRefs {
    engine::GameObject* root = nullptr;                // everything of the park hangs below it
    engine::Transform* ground = nullptr;               // the park's ground plane (the camera's drag plane)
    ObjectsPool* pool = nullptr;                       // the guest pool
    Transportation* transport = nullptr;               // the gate's vehicle
    std::vector<Booth*> booths;                        // booths 0, 1, 2; 1 and 2 start closed (inactive)
    std::vector<engine::GameObject*> gateDecorations;  // gate decorations 1, 2, 3, hidden until bought
    std::array<ParkAreaRefs, 3> areas;                 // Japan, China, Mexico; China and Mexico start hidden
    std::vector<Vehicles*> traffic;                    // ambient road traffic
    // Camera zone centres in zone order: the gate, Japan, China, Mexico (world x and z, y 0).
    std::vector<glm::vec3> zoneCentres;
    // The walkable ground and the obstacles of the park, as built into the navigation mesh.
    engine::NavMeshSource navSource;
    bool navMeshBuilt = false;
};

// Builds the park/ part of the park scene "BehaviourTest" under its own root object: ground and
// paths, the road with the gate's vehicle and the traffic, the gate with its three booths, the
// three food areas, the guest pool with its template, and the navigation mesh of the walkable
// ground.
void BuildParkLayout(ParkSceneRefs& refs);

}  // namespace game
