/*
 * Builds the whole park in code: ground, road, vehicles, gate with booths, guest pool and areas.
 * BuildParkLayout drives it, running the Builder functions under an inactive root, then linking
 * the booths to the area queues, building the nav mesh and waking everything at once. The
 * functions share the park reference, where they leave pointers for the game to use and collect
 * obstacle boxes in navSource. That makes the order matter: the queues must exist before the
 * booths are linked, and navSource must be complete before the mesh is built.
 */
#include "game/scenes/ParkLayout.h"

#include <cmath>
#include <memory>
#include <string>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorControllerPresets.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/FloatingText.h"
#include "game/park/Booth.h"
#include "game/park/Chef.h"
#include "game/park/IdleBehaviour.h"
#include "game/park/Lane.h"
#include "game/park/MyAIPath.h"
#include "game/park/NPCAnim.h"
#include "game/park/ObjectsPool.h"
#include "game/park/RandomSkin.h"
#include "game/park/RewardSight.h"
#include "game/park/Sight.h"
#include "game/park/Stall.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/park/VehicleMotion.h"
#include "game/park/Vehicles.h"
#include "game/park/WaitingQueue1.h"
#include "game/scenes/ParkScene.h"
#include "game/scenes/ParkSettings.h"
#include "game/scenes/ParkBuilder.h"

namespace game::park_layout {

// Lays flat patches over one large lawn. Where different surfaces overlap, a small difference in
// height decides which is seen: the sidewalk at 0.015 covers the plaza at 0.01 between z 23.0 and
// 23.6. Equal heights there would flicker, so give a new patch a height that fits the order.
void Builder::Ground(GameObject* root) {
    using namespace where;
    GameObject& ground = Node("Ground", root);
    park.ground = &ground.transform();
    // Grass all round, wider than the view, then the paved parts on top of it.
    Shape(&ground, "Grass", MeshShape::Plane, {-1, 0, -6}, {60, 1, 80}, paint::kGrass);
    Patch(&ground, "Plaza", -7.2f, kPlazaMinZ - 0.6f, 5.2f, kGroundMaxZ, paint::kPlaza, 0.01f);
    Patch(&ground, "Sidewalk", -30, kGroundMaxZ - 0.6f, 30, kRoadNearZ, paint::kSidewalk, 0.015f);
    Patch(&ground, "MainPath", kPathMinX, kGroundMinZ, kPathMaxX, kPlazaMinZ, paint::kPath, 0.01f);
    for (int id = 0; id < 3; ++id) {
        const float zc = kAreaZ[id];
        // A square reaches from the edge of the main path to 5.4 and follows its zone centre. At
        // 0.012 it lies just above the lawns at 0.011, which matters because the square of area 0
        // ends at z -8.5 and the lawn around -9.2 reaches up to -8.2.
        Patch(&ground, std::string(kThemes[id].name) + "Square", kPathMaxX, zc - 6.0f, 5.4f, zc + 5.2f,
              kThemes[id].ground, 0.012f);
        // The exit path through the east fence.
        Patch(&ground, "ExitPath", 5.4f, zc - 2.3f, kGroundMaxX, zc - 0.9f, paint::kPath, 0.012f);
    }
    // Lawns between the areas, with trees and bushes.
    for (float z : {6.5f, -9.2f, -23.0f}) {
        Patch(&ground, "Lawn", kPathMaxX, z - 1.0f, 5.2f, z + 1.0f, paint::kGrassDark, 0.011f);
        for (float x : {-3.5f, -0.5f, 2.5f}) Tree(&ground, {x, 0, z}, 2.2f);
        Bush(&ground, {1.0f, 0, z + 0.6f}, 0.7f, paint::kLeaf);
    }
    // Park fences along both long sides.
    for (float x : {-7.6f, 6.8f}) {
        for (float z = kGroundMinZ; z < kPlazaMinZ; z += 2.0f) {
            // Only the right-hand fence has exits, centred 1.6 below each zone centre as in
            // kAreaExit. For area 0 that is z -4.1, so the posts at -5 and -3 are within 1.2 and
            // left out together with their rails, which opens the fence from -5 to -1. Moving
            // kAreaExit means changing this 1.6 and the ExitPath patch as well.
            if (x > 0.0f &&
                (std::abs(z - (kAreaZ[0] - 1.6f)) < 1.2f || std::abs(z - (kAreaZ[1] - 1.6f)) < 1.2f ||
                 std::abs(z - (kAreaZ[2] - 1.6f)) < 1.2f))
                continue;  // the exit gaps
            Block(&ground, "FencePost", MeshShape::Box, {x, 0, z}, {0.12f, 0.7f, 0.12f}, paint::kWhite);
            Shape(&ground, "FenceRail", MeshShape::Box, {x, 0.5f, z + 1.0f}, {0.06f, 0.08f, 2.0f},
                  paint::kWhite);
        }
    }
    // Sun.
    GameObject& sun = Node("Sun", root);
    // Tilted down by 55 degrees and turned by 35, so that light falls at a slant and the shapes
    // show shaded sides.
    sun.transform().SetEulerAngles({55, 35, 0});
    sun.AddComponent<engine::Light>();
}

// Everything across the road is scenery: nothing here is added to navSource, and the walkable
// ground ends at z 23.6, just short of the asphalt at 24.0.
void Builder::Road(GameObject* root) {
    using namespace where;
    GameObject& road = Node("Road", root);
    Patch(&road, "Asphalt", -30, kRoadNearZ, 30, kRoadFarZ, paint::kRoad, 0.02f);
    // Dashes of 1.4 every 3.0 along the middle of the road, lifted to 0.025 so that they lie above
    // the asphalt at 0.02.
    for (float x = -28.0f; x < 28.0f; x += 3.0f)
        Shape(&road, "Line", MeshShape::Plane, {x, 0.025f, (kRoadNearZ + kRoadFarZ) * 0.5f},
              {1.4f, 1, 0.12f}, paint::kRoadLine);
    // The bus shelter beside the stop.
    GameObject& shelter = Node("BusShelter", &road, {kBusStop.x + 2.6f, 0, kRoadNearZ - 0.7f});
    Block(&shelter, "Back", MeshShape::Box, {0, 0, -0.3f}, {1.8f, 1.6f, 0.08f}, {0.6f, 0.8f, 0.95f, 1});
    Shape(&shelter, "Roof", MeshShape::Box, {0, 1.7f, 0}, {2.0f, 0.1f, 0.8f}, paint::kOrange);
    Block(&shelter, "Sign", MeshShape::Cylinder, {-1.2f, 0, 0.2f}, {0.08f, 2.0f, 0.08f}, paint::kStone);
    Shape(&shelter, "SignPlate", MeshShape::Cylinder, {-1.2f, 2.05f, 0.2f}, {0.45f, 0.05f, 0.45f},
          {0.2f, 0.5f, 0.9f, 1}, {90, 0, 0});
    // Houses across the road.
    const vec4 walls[] = {{0.95f, 0.85f, 0.70f, 1}, {0.80f, 0.90f, 0.95f, 1}, {0.95f, 0.75f, 0.75f, 1}};
    // Seven houses from x -15 to 15. Walls repeat every three and roofs every two, so a pairing of
    // colours comes back only after six houses.
    for (int i = 0; i < 7; ++i) {
        const float x = -15.0f + 5.0f * static_cast<float>(i);
        GameObject& house = Node("House", &road, {x, 0, kRoadFarZ + 2.8f});
        Block(&house, "Walls", MeshShape::Box, {0, 0, 0}, {3.4f, 2.4f, 3.0f}, walls[i % 3]);
        Shape(&house, "Roof", MeshShape::Wedge, {0, 2.9f, 0}, {3.8f, 1.0f, 3.2f},
              i % 2 ? vec4{0.75f, 0.30f, 0.25f, 1} : vec4{0.35f, 0.45f, 0.65f, 1});
        Shape(&house, "Door", MeshShape::Box, {0.6f, 0.55f, -1.52f}, {0.6f, 1.1f, 0.05f}, paint::kWood);
    }
}

// Builds a car or a bus lengthwise along x with its front towards +x: the cabin of a car is
// shifted to -x, the rear. The callers rely on this, as the gate vehicle comes in from -x
// unturned, while the traffic car is turned by 180 degrees to drive the other way. The body is
// returned hidden, so a vehicle can hold several and show one.
engine::GameObject& Builder::VehicleBody(GameObject* parent, const std::string& name, bool large, vec4 colour,
                                float length) {
    GameObject& body = Node(name, parent);
    const float height = large ? 1.9f : 0.9f;
    const float width = large ? 1.5f : 1.2f;
    Block(&body, "Chassis", MeshShape::Box, {0, 0.25f, 0}, {length, height, width}, colour);
    if (large) {
        // Made 0.02 wider than the chassis, because at the same width the band would coincide with
        // the sides and flicker.
        Shape(&body, "Windows", MeshShape::Box, {0, 1.6f, 0}, {length * 0.92f, 0.45f, width + 0.02f},
              {0.75f, 0.90f, 0.98f, 1});
        Shape(&body, "Stripe", MeshShape::Box, {0, 0.75f, 0}, {length + 0.02f, 0.12f, width + 0.02f},
              paint::kWhite);
    } else {
        Block(&body, "Cabin", MeshShape::Box, {-0.15f * length, 1.1f, 0},
              {length * 0.55f, 0.55f, width * 0.9f}, {0.75f, 0.90f, 0.98f, 1});
    }
    // Wheels scale with the body. A bus of length 4.6 has its axles at x -1.47 and 1.47, with the
    // wheels centred on the line of the sides at 0.75.
    for (float sx : {-0.32f, 0.32f})
        for (float sz : {-0.5f, 0.5f})
            Shape(&body, "Wheel", MeshShape::Cylinder, {sx * length, 0.28f, sz * width},
                  {0.5f, 0.2f, 0.5f}, {0.12f, 0.12f, 0.14f, 1}, {90, 0, 0});
    body.SetActive(false);
    return body;
}

// The stop itself never leaves the kerb; the body is a child that moves along x. It starts 26 to
// the left of the stop, the same kVehicleRoad that VehicleMotion gets as roadLength, so the two
// must stay equal.
void Builder::GateVehicle(GameObject* root) {
    using namespace where;
    GameObject& stop = Node("GateVehicle", root, kBusStop);
    // Off while its parts are added and linked. Switching it back on at the end doesn't wake it
    // yet, since the root above it is still inactive.
    stop.SetActive(false);
    engine::VehicleControllerSettings clips;
    clips.arrivalLength = 2.5f;
    clips.departureLength = 2.5f;
    engine::Animator& animator =
        stop.AddComponent<engine::Animator>(engine::AnimatorControllerPresets::Vehicle(clips));
    GameObject& body = Node("Body", &stop, {-kVehicleRoad, 0, 0});
    Transportation& transport = stop.AddComponent<Transportation>();
    // Bodies 0-4 carry up to four guests, 5-7 are buses.
    const vec4 small[] = {{0.90f, 0.20f, 0.22f, 1},
                          {0.20f, 0.45f, 0.90f, 1},
                          {0.98f, 0.85f, 0.20f, 1},
                          {0.30f, 0.75f, 0.40f, 1},
                          {0.95f, 0.55f, 0.75f, 1}};
    const float smallLength[] = {2.2f, 2.4f, 2.8f, 2.2f, 2.0f};
    // The order in skins carries meaning: cars take indices 0 to 4 and buses 5 to 7. A new car has
    // to go in before the buses, and that moves their indices.
    for (int i = 0; i < 5; ++i)
        transport.skins.push_back(
            &VehicleBody(&body, "Car" + std::to_string(i), false, small[i], smallLength[i]));
    const vec4 large[] = {{0.98f, 0.60f, 0.15f, 1}, {0.85f, 0.15f, 0.15f, 1}, {0.25f, 0.55f, 0.85f, 1}};
    for (int i = 0; i < 3; ++i)
        transport.skins.push_back(
            &VehicleBody(&body, "Bus" + std::to_string(i), true, large[i], 4.6f + 0.4f * i));
    // These are park coordinates, and the parent stands at the bus stop, so SetPosition is used in
    // place of a local offset.
    for (int i = 0; i < 2; ++i) {
        GameObject& end = Node("EndPos" + std::to_string(i), &stop);
        end.transform().SetPosition(kVehicleEnds[i]);
        transport.endPos.push_back(&end.transform());
    }
    VehicleMotion& motion = stop.AddComponent<VehicleMotion>();
    motion.anim = &animator;
    motion.body = &body.transform();
    motion.roadLength = kVehicleRoad;
    stop.SetActive(true);
    park.transport = &transport;
}

// One car object with four bodies runs between two fixed points on the far lane. The start and end
// markers are siblings of the car, not its children, so they stay put while it drives. Body 3 is
// the only large one.
void Builder::Traffic(GameObject* root) {
    using namespace where;
    GameObject& lane = Node("Traffic", root);
    lane.SetActive(false);
    GameObject& start = Node("Start", &lane, {kTrafficFrom, 0, kTrafficLaneZ});
    GameObject& end = Node("End", &lane, {-kTrafficFrom, 0, kTrafficLaneZ});
    GameObject& car = Node("Car", &lane, {kTrafficFrom, 0, kTrafficLaneZ}, {0, 180, 0});
    Vehicles& traffic = lane.AddComponent<Vehicles>();
    traffic.mainObj = &car.transform();
    traffic.startPos = &start.transform();
    traffic.endPos = &end.transform();
    const vec4 colours[] = {{0.30f, 0.30f, 0.35f, 1},
                            {0.95f, 0.95f, 0.95f, 1},
                            {0.60f, 0.15f, 0.60f, 1},
                            {0.15f, 0.65f, 0.65f, 1}};
    for (int i = 0; i < 4; ++i)
        traffic.vehicleList.push_back(
            &VehicleBody(&car, "Body" + std::to_string(i), i == 3, colours[i], i == 3 ? 5.0f : 2.3f));
    lane.SetActive(true);
    park.traffic.push_back(&traffic);
}

// Queue slots of a booth: two columns snaking away from the window towards the road.
std::vector<vec3> Builder::BoothQueuePoints(float bx) {
    using namespace where;
    std::vector<vec3> points;
    for (int i = 0; i < kBoothQueueMarkers; ++i) {
        const int row = i / 2;
        // Odd rows swap the two columns, so the line turns back at each row's end. Slots 0 and 1
        // are columns 0 and 1 of row 0, slots 2 and 3 are columns 1 and 0 of row 1. Of the 17
        // slots the last one stands alone in row 8, which is why the lane needs nine pieces.
        const int column = row % 2 == 0 ? i % 2 : 1 - i % 2;
        points.push_back({bx + 0.3f + kBoothQueueColumnStep * static_cast<float>(column), 0.0f,
                          kBoothQueueFrontZ + kBoothQueueRowStep * static_cast<float>(row)});
    }
    return points;
}

void Builder::Gate(GameObject* root) {
    using namespace where;
    GameObject& gate = Node("Gate", root);
    // The entrance arch between the plaza and the park.
    GameObject& arch = Node("Arch", &gate, {-1.0f, 0, kGateArchZ});
    for (float x : {-6.3f, 5.3f}) {
        Block(&arch, "Pillar", MeshShape::Box, {x, 0, 0}, {0.7f, 3.2f, 0.7f}, {0.95f, 0.55f, 0.30f, 1});
        Shape(&arch, "Ball", MeshShape::Sphere, {x, 3.5f, 0}, {0.6f, 0.6f, 0.6f},
              {0.95f, 0.35f, 0.45f, 1});
        // The box is in park coordinates while the pillar is placed relative to the arch, so the
        // arch's x of -1.0 is added by hand. The pillar at -6.3 thus blocks x from -7.65 to -6.95.
        // Moving the arch sideways means changing this too.
        park.navSource.AddObstacleBox({x - 1.0f - 0.35f, 0, kGateArchZ - 0.35f},
                                      {x - 1.0f + 0.35f, 3.2f, kGateArchZ + 0.35f});
    }
    // Spans exactly from pillar to pillar: -0.5 is the middle of -6.3 and 5.3, and 11.6 is the
    // distance between them.
    Shape(&arch, "Beam", MeshShape::Box, {-0.5f, 3.0f, 0}, {11.6f, 0.5f, 0.5f}, {0.30f, 0.55f, 0.90f, 1});
    Shape(&arch, "Sign", MeshShape::Box, {-0.5f, 3.6f, 0}, {4.0f, 0.8f, 0.2f}, {0.98f, 0.85f, 0.25f, 1});

    // Booths are stored by number, which is not their order from left to right: booth 0 stands in
    // the middle.
    for (int n = 0; n < 3; ++n) park.booths.push_back(&BuildBooth(gate, n));

    // Gate decorations, hidden until bought: flower beds, a balloon stand, a fountain.
    GameObject& flowers = Node("GateDecor1", &gate, {-6.4f, 0, 12.2f});
    for (int i = 0; i < 3; ++i) {
        Bush(&flowers, {0.0f, 0, -0.8f * i}, 0.55f,
             i % 2 ? vec4{0.95f, 0.45f, 0.65f, 1} : vec4{0.98f, 0.85f, 0.30f, 1});
    }
    GameObject& balloons = Node("GateDecor2", &gate, {4.6f, 0, 12.0f});
    Block(&balloons, "Cart", MeshShape::Box, {0, 0, 0}, {0.8f, 0.6f, 0.5f}, paint::kWood);
    const vec4 balloonColours[] = {
        {0.95f, 0.25f, 0.30f, 1}, {0.30f, 0.60f, 0.95f, 1}, {0.98f, 0.85f, 0.25f, 1}};
    for (int i = 0; i < 3; ++i)
        Shape(&balloons, "Balloon", MeshShape::Sphere, {-0.25f + 0.25f * i, 1.8f + 0.2f * (i % 2), 0},
              {0.35f, 0.42f, 0.35f}, balloonColours[i]);
    GameObject& fountain = Node("GateDecor3", &gate, {-6.2f, 0, 20.0f});
    Block(&fountain, "Basin", MeshShape::Cylinder, {0, 0, 0}, {1.4f, 0.4f, 1.4f}, paint::kStone);
    Shape(&fountain, "Water", MeshShape::Cylinder, {0, 0.41f, 0}, {1.2f, 0.02f, 1.2f}, paint::kWater);
    Block(&fountain, "Spout", MeshShape::Cylinder, {0, 0.4f, 0}, {0.2f, 0.9f, 0.2f}, paint::kStone);
    // Stored in the order of their names, GateDecor1 first, so an index into gateDecorations is
    // the number less one.
    for (GameObject* d : {&flowers, &balloons, &fountain}) {
        d->SetActive(false);
        park.gateDecorations.push_back(d);
    }
}

// Builds booth n, from 0 to 2, with its kiosk, line, lane, stand and statue. The booth object sits
// at the origin, so the places of its children are park coordinates worked out from bx. The kiosk
// is to the left of the lane, the queue slots are at bx + 0.3 and bx + 1.1, and the rope runs at
// bx + 1.55.
Booth& Builder::BuildBooth(GameObject& gate, int n) {
    using namespace where;
    const float bx = kBoothX[n];
    GameObject& object = Node("Booth" + std::to_string(n), &gate);
    object.SetActive(false);
    // The kiosk with its window facing the lane.
    GameObject& kiosk = Node("Kiosk", &object, {bx - 0.95f, 0, kBoothZ});
    Block(&kiosk, "Walls", MeshShape::Box, {0, 0, 0}, {1.2f, 2.0f, 1.5f}, {0.98f, 0.95f, 0.88f, 1});
    Shape(&kiosk, "Window", MeshShape::Box, {0.61f, 1.2f, 0}, {0.03f, 0.6f, 0.9f},
          {0.6f, 0.85f, 0.98f, 1});
    Shape(&kiosk, "Roof", MeshShape::Wedge, {0, 2.3f, 0}, {1.6f, 0.6f, 1.9f},
          n == 0 ? paint::kOrange : vec4{0.3f, 0.6f, 0.9f, 1}, {0, 90, 0});
    // Matches the kiosk walls: 1.2 wide around bx - 0.95 gives bx - 1.55 to bx - 0.35. It is added
    // for closed booths as well, because the mesh is built once for the whole park.
    park.navSource.AddObstacleBox({bx - 1.55f, 0, kBoothZ - 0.75f}, {bx - 0.35f, 2.0f, kBoothZ + 0.75f});

    WaitingQueue1& queue = object.AddComponent<WaitingQueue1>();
    queue.positionTFList = Markers(&object, BoothQueuePoints(bx));
    queue.defaultSize = 5;
    // The first booth's line is full of guests shortly after the park opens.
    queue.spawnAiOnStart = n == 0;

    Lane& lane = object.AddComponent<Lane>();
    for (int k = 0; k < kBoothLanePieces; ++k) {
        // The lane's edge along row k of the snake: two posts and a rope.
        const float z = kBoothQueueFrontZ + kBoothQueueRowStep * static_cast<float>(k);
        GameObject& piece = Node("Lane" + std::to_string(k), &object, {bx + 1.55f, 0, z});
        // Posts stand half a row step before and behind the row's centre, so the end of one piece
        // meets the start of the next and the rope looks unbroken however many pieces are shown.
        const float half = kBoothQueueRowStep * 0.5f;
        for (float sz : {-half, half})
            Block(&piece, "Post", MeshShape::Cylinder, {0, 0, sz}, {0.08f, 0.8f, 0.08f}, paint::kPost);
        Shape(&piece, "Rope", MeshShape::Box, {0, 0.7f, 0}, {0.05f, 0.05f, 2 * half}, paint::kRope);
        // Pieces start hidden and are kept in row order from the window outwards, so showing the
        // first few gives a lane that fits a short line.
        piece.SetActive(false);
        lane.laneList.push_back(&piece);
    }

    Booth& booth = object.AddComponent<Booth>();
    // Set here too, so a closed booth (not yet woken) already answers GetQueue.
    booth.waitingQueue = &queue;
    booth.lane = &lane;
    booth.floatingTextTemplate = goldText;
    // Turned to 270 degrees the guest faces the kiosk window on the left; the statue's spot below
    // uses 90 to face right.
    booth.standList.push_back(&MakeStand(&object, "Stand", {bx + 0.3f, 0, kBoothZ}, 270.0f));
    // The decoration spot: a little statue some guests stop to look at.
    GameObject& statue = Node("Statue", &object, {bx + 1.3f, 0, kDecorSpotZ});
    Block(&statue, "Base", MeshShape::Box, {0, 0, 0}, {0.5f, 0.4f, 0.5f}, paint::kStone);
    Shape(&statue, "Figure", MeshShape::Sphere, {0, 0.75f, 0}, {0.45f, 0.6f, 0.45f},
          n == 0 ? vec4{0.98f, 0.8f, 0.3f, 1} : vec4{0.6f, 0.8f, 0.98f, 1});
    park.navSource.AddObstacleBox({bx + 1.05f, 0, kDecorSpotZ - 0.25f},
                                  {bx + 1.55f, 1.0f, kDecorSpotZ + 0.25f});
    booth.decor1 = &MakeStand(&object, "DecorSpot", {bx + 0.5f, 0, kDecorSpotZ}, 90.0f);

    GameObject& exit = Node("Exit", &object);
    // One exit shared by all booths in place, though each has its own node; SetPosition takes the
    // park coordinates as they are.
    exit.transform().SetPosition(kParkSideExit);
    booth.exist = &exit.transform();

    // The fence hangs on the gate and not on the booth, since the booth object is switched off
    // while closed and would hide it. It spans bx - 0.2 to bx + 1.6, the width of both queue
    // columns. Booth 0 starts open and gets none.
    if (n > 0) {
        // A barrier across the lane until the booth opens.
        GameObject& fence =
            Node("Fence" + std::to_string(n), &gate, {bx + 0.7f, 0, kBoothQueueFrontZ + 0.4f});
        for (float sx : {-0.9f, 0.9f})
            Block(&fence, "Post", MeshShape::Box, {sx, 0, 0}, {0.15f, 0.9f, 0.15f}, paint::kWhite);
        Shape(&fence, "Bar", MeshShape::Box, {0, 0.7f, 0}, {1.9f, 0.15f, 0.08f}, paint::kRope);
        booth.fence = &fence;
    }
    // Booths beyond the first open as the booth line is upgraded.
    object.SetActive(n == 0);
    return booth;
}

// The limit comes from ParkSettings, so raising the number of guests there also raises what the
// pool may create.
void Builder::Pool(GameObject* root) {
    GameObject& object = Node("ObjectsPool", root);
    ObjectsPool& pool = object.AddComponent<ObjectsPool>();
    pool.maxNodeCreated = ParkSettings::mostGuests();
    pool.npcTemplate = GuestTemplate(sprites);
    park.pool = &pool;
}

void Builder::NavGround() {
    using namespace where;
    park.navSource.AddWalkableRect(kGroundMinX, kGroundMinZ, kGroundMaxX, kGroundMaxZ);
    // The gate comes first, so area id has its centre at index id + 1.
    park.zoneCentres = {
        {kZoneX, 0, kGateZoneZ}, {kZoneX, 0, kAreaZ[0]}, {kZoneX, 0, kAreaZ[1]}, {kZoneX, 0, kAreaZ[2]}};
}

}  // namespace game::park_layout

namespace game {

using namespace park_layout;

// Fills refs.park and leaves the finished park active. A failed nav mesh is logged and noted in
// navMeshBuilt, but the park is still woken, so a caller that depends on guests walking should
// look at that flag.
void BuildParkLayout(ParkSceneRefs& refs) {
    ParkRefs& park = refs.park;
    // Reset first because the builder appends to lists such as booths, zoneCentres of traffic and
    // the obstacle boxes; entries from an earlier build would stay in front of the new ones.
    park = ParkRefs{};
    GameObject& root = Node("Park", nullptr);
    // Everything is wired up before any component wakes, as a scene loads.
    root.SetActive(false);
    park.root = &root;

    Builder builder{park, RegisterSprites()};
    builder.Ground(&root);
    builder.Road(&root);
    builder.Pool(&root);
    builder.GateVehicle(&root);
    builder.Traffic(&root);
    builder.Gate(&root);
    // Area fills the queue pointer of each entry in park.areas, which the booths are given below,
    // so this loop has to come before that one.
    for (int id = 0; id < 3; ++id) builder.Area(&root, id);
    builder.NavGround();

    // Each booth sends its guests on to the areas in area order.
    for (Booth* booth : park.booths) {
        // Queues of areas that are still closed are listed too, so opening an area later needs no
        // change to the booths' lists.
        booth->nextWaitQueueList.clear();
        for (const ParkAreaRefs& area : park.areas) booth->nextWaitQueueList.push_back(area.queue);
    }

    // Obstacles added to navSource after this call have no effect on the mesh, so a new builder
    // step that adds boxes belongs above it.
    park.navMeshBuilt = engine::NavSystem::Ensure().BuildNavMesh(park.navSource);
    if (!park.navMeshBuilt) engine::Log::Error("ParkLayout: the walkable ground could not be built");
    root.SetActive(true);
}

}  // namespace game
