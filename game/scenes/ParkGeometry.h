#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

// Where everything of the park stands and how it is coloured: the numbers the park's builders
// share. Internal to game/scenes.
namespace game::park_layout {

using glm::vec3;
using glm::vec4;

// ---------------------------------------------------------------------------------------------
// Where everything stands. World units are metres; y is up; the camera looks along +z, so the
// gate and the road are at the top of the screen and the food areas follow further down.
// The playable strip is narrow (a phone held upright): x from -6.5 to 4.5 around x = -1.
// ---------------------------------------------------------------------------------------------
namespace where {

// Walkable ground: plaza, main path and the three areas.
constexpr float kGroundMinX = -8.0f;
constexpr float kGroundMaxX = 6.5f;
constexpr float kGroundMinZ = -37.0f;
constexpr float kGroundMaxZ = 23.6f;

// Camera zone centres: the gate, then Japan, China, Mexico.
constexpr float kZoneX = -1.0f;
constexpr float kGateZoneZ = 17.0f;
constexpr float kAreaZ[3] = {-2.5f, -16.0f, -30.0f};

// The road along the top edge and the gate vehicle's stop.
constexpr float kRoadNearZ = 24.0f;
constexpr float kRoadFarZ = 27.6f;
constexpr float kBusLaneZ = 24.9f;
constexpr float kTrafficLaneZ = 26.7f;
const vec3 kBusStop{-1.0f, 0.0f, kBusLaneZ};  // guests step out 1 unit nearer the park
const vec3 kVehicleEnds[2] = {{-7.4f, 0.0f, 23.2f}, {5.6f, 0.0f, 23.2f}};
constexpr float kTrafficFrom = 32.0f;  // ambient cars drive from x = +32 to x = -32
constexpr float kVehicleRoad = 26.0f;  // how far off the gate vehicle comes from

// The gate plaza with its three booths (booth 0 in the middle, 1 to the left, 2 to the right).
constexpr float kPlazaMinZ = 9.6f;
constexpr float kBoothX[3] = {-1.0f, -4.3f, 2.3f};
constexpr float kBoothZ = 14.2f;  // the ticket window's stand
constexpr float kBoothQueueFrontZ = 15.5f;
constexpr float kBoothQueueRowStep = 0.75f;
constexpr float kBoothQueueColumnStep = 0.8f;
constexpr int kBoothQueueMarkers = 17;        // the longest booth line: a full line is this long
constexpr int kBoothLanePieces = 9;           // the longest booth lane
constexpr float kDecorSpotZ = 12.5f;          // where some guests pause after their ticket
const vec3 kParkSideExit{5.9f, 0.0f, 18.5f};  // guests with no room in any area leave here
constexpr float kGateArchZ = 10.4f;

// The main path from the gate down the left side, past every area.
constexpr float kPathMinX = -6.6f;
constexpr float kPathMaxX = -4.4f;

// Inside each area, relative to the area's zone centre (x = kZoneX, z = kAreaZ[id]).
constexpr float kCounterX = 0.8f;  // the stall's counter: centre x
constexpr float kCounterZ = 3.2f;  //   centre z
constexpr float kCounterWidth = 7.0f;
constexpr float kCounterDepth = 1.2f;
constexpr float kStandZ = 2.0f;  // the serving stands in front of the counter
constexpr float kStandSpacing = 0.7f;
constexpr int kStands = 10;
constexpr int kStallModels = 5;
constexpr int kChefs = 4;
constexpr float kAreaQueueFrontX = 0.9f;  // the front of the line, next to the first stand
constexpr float kAreaQueueFrontZ = 1.0f;
constexpr float kAreaQueueStep = 0.85f;
constexpr float kAreaQueueRowStep = 0.8f;
constexpr int kAreaQueueColumns = 5;
constexpr int kAreaQueueMarkers = 25;   // the longest line: queue size 20 plus 5 extra lines
const vec3 kSightA{3.9f, 0.0f, -0.6f};  // east of the line: guests look right
const vec3 kSightAStand{2.5f, 0.0f, -0.6f};
const vec3 kSightB{2.6f, 0.0f, -4.9f};  // south: guests look down at the camera
const vec3 kSightBStand{2.6f, 0.0f, -3.3f};
const vec3 kAreaExit{7.0f, 0.0f, -1.6f};  // a gate in the east fence
const vec3 kRewardPoints[2] = {{-2.8f, 0.0f, -3.9f}, {1.6f, 0.0f, -4.4f}};
const vec3 kAreaDecor[4] = {
    {-3.3f, 0.0f, 4.7f}, {4.3f, 0.0f, 4.6f}, {-0.6f, 0.0f, -5.2f}, {4.2f, 0.0f, -5.5f}};

}  // namespace where

// ---------------------------------------------------------------------------------------------
// Colours: flat, bright, a little soft.
// ---------------------------------------------------------------------------------------------
namespace paint {
const vec4 kGrass{0.49f, 0.78f, 0.38f, 1};
const vec4 kGrassDark{0.36f, 0.64f, 0.30f, 1};
const vec4 kPath{0.93f, 0.85f, 0.66f, 1};
const vec4 kPlaza{0.88f, 0.80f, 0.70f, 1};
const vec4 kRoad{0.35f, 0.36f, 0.40f, 1};
const vec4 kRoadLine{0.98f, 0.96f, 0.85f, 1};
const vec4 kSidewalk{0.78f, 0.78f, 0.80f, 1};
const vec4 kWood{0.62f, 0.42f, 0.26f, 1};
const vec4 kWhite{0.97f, 0.97f, 0.95f, 1};
const vec4 kRope{0.86f, 0.20f, 0.24f, 1};
const vec4 kPost{0.85f, 0.72f, 0.25f, 1};
const vec4 kLeaf{0.24f, 0.58f, 0.30f, 1};
const vec4 kTrunk{0.50f, 0.33f, 0.20f, 1};
const vec4 kSkin{0.98f, 0.80f, 0.66f, 1};
const vec4 kSkinDark{0.72f, 0.52f, 0.38f, 1};
const vec4 kStone{0.72f, 0.72f, 0.70f, 1};
const vec4 kWater{0.40f, 0.70f, 0.95f, 1};
const vec4 kOrange{0.98f, 0.60f, 0.20f, 1};
const vec4 kConstruction{0.98f, 0.78f, 0.15f, 1};
const vec4 kMarker{0.97f, 0.93f, 0.80f, 1};
const vec4 kMarkerDot{0.80f, 0.72f, 0.58f, 1};
}  // namespace paint

// One themed area's colours and shapes.
struct Theme {
    const char* name;
    vec4 roof;
    vec4 trim;
    vec4 counter;
    vec4 accent;
    vec4 ground;
};

const Theme kThemes[3] = {
    {"Japan",
     {0.85f, 0.18f, 0.20f, 1},
     {0.20f, 0.20f, 0.24f, 1},
     {0.93f, 0.86f, 0.72f, 1},
     {0.98f, 0.72f, 0.82f, 1},
     {0.90f, 0.86f, 0.78f, 1}},
    {"China",
     {0.95f, 0.70f, 0.10f, 1},
     {0.78f, 0.10f, 0.10f, 1},
     {0.70f, 0.20f, 0.15f, 1},
     {0.20f, 0.55f, 0.45f, 1},
     {0.92f, 0.84f, 0.70f, 1}},
    {"Mexico",
     {0.20f, 0.70f, 0.60f, 1},
     {0.95f, 0.45f, 0.60f, 1},
     {0.95f, 0.80f, 0.40f, 1},
     {0.95f, 0.40f, 0.15f, 1},
     {0.93f, 0.78f, 0.60f, 1}},
};

}  // namespace game::park_layout
