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

namespace game {

namespace {

using engine::GameObject;
using engine::MeshShape;
using glm::vec2;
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

// ---------------------------------------------------------------------------------------------
// Small builders.
// ---------------------------------------------------------------------------------------------

GameObject& Node(const std::string& name, GameObject* parent, vec3 local = vec3(0.0f),
                 vec3 euler = vec3(0.0f)) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().localPosition = local;
    if (euler != vec3(0.0f)) object.transform().SetLocalEulerAngles(euler);
    return object;
}

// A flat-coloured shape centred at `local`.
GameObject& Shape(GameObject* parent, const std::string& name, MeshShape shape, vec3 local, vec3 size,
                  vec4 colour, vec3 euler = vec3(0.0f)) {
    GameObject& object = Node(name, parent, local, euler);
    auto& mesh = object.AddComponent<engine::MeshRenderer>(shape, colour);
    mesh.size = size;
    return object;
}

// A shape standing on the ground: `local` is the foot point.
GameObject& Block(GameObject* parent, const std::string& name, MeshShape shape, vec3 foot, vec3 size,
                  vec4 colour, vec3 euler = vec3(0.0f)) {
    return Shape(parent, name, shape, foot + vec3(0.0f, size.y * 0.5f, 0.0f), size, colour, euler);
}

// A patch of ground, a hair above the one below so it draws on top.
GameObject& Patch(GameObject* parent, const std::string& name, float minX, float minZ, float maxX, float maxZ,
                  vec4 colour, float lift) {
    return Shape(parent, name, MeshShape::Plane, {(minX + maxX) * 0.5f, lift, (minZ + maxZ) * 0.5f},
                 {maxX - minX, 1.0f, maxZ - minZ}, colour);
}

GameObject& Tree(GameObject* parent, vec3 foot, float height) {
    GameObject& tree = Node("Tree", parent, foot);
    Block(&tree, "Trunk", MeshShape::Cylinder, {0, 0, 0}, {0.22f, height * 0.45f, 0.22f}, paint::kTrunk);
    Shape(&tree, "Crown", MeshShape::Cone, {0, height * 0.62f, 0},
          {height * 0.55f, height * 0.6f, height * 0.55f}, paint::kLeaf);
    return tree;
}

GameObject& Bush(GameObject* parent, vec3 foot, float size, vec4 colour) {
    return Shape(parent, "Bush", MeshShape::Sphere, foot + vec3(0, size * 0.4f, 0), {size, size * 0.8f, size},
                 colour);
}

// The world-space canvases lean back to face the camera, which looks down at the park along -Z;
// a canvas is seen (and touched) from the front when its forward runs with the camera's view.
constexpr float kCanvasTilt = 40.0f;
constexpr float kCanvasYaw = 180.0f;
constexpr float kCanvasScale = 0.01f;  // metres per canvas unit

engine::Canvas& WorldCanvas(const std::string& name, GameObject* parent, vec3 local, vec2 size) {
    engine::Canvas& canvas = engine::DefaultControls::CreateWorldCanvas(name, parent, size, kCanvasScale);
    canvas.transform().localPosition = local;
    // World angles, so a canvas on a turned stand faces the camera too.
    canvas.transform().SetEulerAngles({kCanvasTilt, kCanvasYaw, 0});
    return canvas;
}

// A progress bar over a stand: the stand shows its object while it counts.
engine::Slider& ProgressBar(GameObject& stand) {
    engine::Canvas& canvas = WorldCanvas("Progress", &stand, {0, 2.3f, 0}, {120, 24});
    engine::Slider& slider = engine::DefaultControls::CreateSlider("Bar", &canvas.gameObject(), {120, 24});
    slider.interactable = false;
    canvas.gameObject().SetActive(false);
    return slider;
}

Stand& MakeStand(GameObject* parent, const std::string& name, vec3 local, float yawDegrees) {
    GameObject& object = Node(name, parent, local, {0, yawDegrees, 0});
    Stand& stand = object.AddComponent<Stand>();
    stand.waitPos = &object.transform();
    stand.progressSlider = &ProgressBar(object);
    // A small mat marks the spot.
    Shape(&object, "Mat", MeshShape::Cylinder, {0, 0.02f, 0}, {0.6f, 0.03f, 0.6f}, paint::kMarker);
    return stand;
}

// Queue slot markers: small discs on the ground, front first.
std::vector<engine::Transform*> Markers(GameObject* parent, const std::vector<vec3>& points) {
    std::vector<engine::Transform*> markers;
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& marker = Node("Slot" + std::to_string(i), parent, points[i]);
        Shape(&marker, "Dot", MeshShape::Cylinder, {0, 0.015f, 0}, {0.18f, 0.02f, 0.18f}, paint::kMarkerDot);
        markers.push_back(&marker.transform());
    }
    return markers;
}

// ---------------------------------------------------------------------------------------------
// Sprites of the emote bubble and the park's buttons.
// ---------------------------------------------------------------------------------------------

std::shared_ptr<const engine::Sprite> Sprite(const std::string& path, engine::SpriteShape shape,
                                             engine::Color colour, const std::string& label = {},
                                             engine::Color secondary = engine::Color::black(),
                                             engine::SpriteIcon icon = engine::SpriteIcon::Shape,
                                             engine::FaceExpression expression = engine::FaceExpression::Happy) {
    if (auto existing =
            engine::Resources::Exists(path) ? engine::Resources::Load<engine::Sprite>(path) : nullptr)
        return existing;
    engine::Sprite sprite;
    sprite.shape = shape;
    sprite.color = colour;
    sprite.secondaryColor = secondary;
    sprite.label = label;
    sprite.icon = icon;
    sprite.expression = expression;
    return engine::Resources::AddSprite(path, sprite);
}

struct ParkSprites {
    std::vector<std::shared_ptr<const engine::Sprite>> notSatisfied;
    std::shared_ptr<const engine::Sprite> bubble;
    std::shared_ptr<const engine::Sprite> coin;
    std::shared_ptr<const engine::Sprite> build;
    std::shared_ptr<const engine::Sprite> adBadge;
};

ParkSprites RegisterSprites() {
    using engine::Color;
    using engine::SpriteShape;
    using engine::FaceExpression;
    using engine::SpriteIcon;
    const Color sunny = Color::FromBytes(255, 214, 64);
    const Color ink = Color::black();
    // The happy faces a guest may show; every sprite under "Sprites/Emoji" is one.
    Sprite("Sprites/Emoji/smile", SpriteShape::Face, sunny, ":)", ink, SpriteIcon::Shape, FaceExpression::Happy);
    Sprite("Sprites/Emoji/grin", SpriteShape::Face, sunny, ":D", ink, SpriteIcon::Shape, FaceExpression::Laugh);
    Sprite("Sprites/Emoji/wow", SpriteShape::Face, sunny, ":O", ink, SpriteIcon::Shape, FaceExpression::Surprised);
    Sprite("Sprites/Emoji/yum", SpriteShape::Face, sunny, ":P", ink, SpriteIcon::Shape, FaceExpression::Hungry);
    Sprite("Sprites/Emoji/love", SpriteShape::Heart, Color::FromBytes(240, 70, 110));
    Sprite("Sprites/Emoji/star", SpriteShape::Star, Color::FromBytes(255, 190, 40));
    ParkSprites sprites;
    sprites.notSatisfied = {
        Sprite("Sprites/Park/Unhappy/sad", SpriteShape::Face, Color::FromBytes(140, 180, 255), ":(", ink,
               SpriteIcon::Shape, FaceExpression::Sad),
        Sprite("Sprites/Park/Unhappy/angry", SpriteShape::Face, Color::FromBytes(255, 120, 90), ">:(", ink,
               SpriteIcon::Shape, FaceExpression::Angry),
        Sprite("Sprites/Park/Unhappy/full", SpriteShape::Cross, Color::FromBytes(230, 60, 60)),
    };
    sprites.bubble = Sprite("Sprites/Park/bubble", SpriteShape::RoundedRectangle, Color::white());
    sprites.coin = Sprite("Sprites/Park/coin", SpriteShape::Circle, Color::FromBytes(255, 200, 40), "$",
                          Color::FromBytes(150, 90, 10), SpriteIcon::Coin);
    // The sign's caption is its button's text; the picture is only the board.
    sprites.build = Sprite("Sprites/Park/build_sign", SpriteShape::RoundedRectangle, Color::FromBytes(30, 125, 45),
                           "", Color::white());
    sprites.adBadge = Sprite("Sprites/Park/ad_badge", SpriteShape::RoundedRectangle, Color::FromBytes(255, 146, 38),
                             "AD", Color::white());
    return sprites;
}

// ---------------------------------------------------------------------------------------------
// Templates: the floating gold text, the puff where a guest stops, and the guest itself.
// ---------------------------------------------------------------------------------------------

ObjectTemplate FloatingGoldText() {
    return ObjectTemplate([](GameObject* parent) -> GameObject& {
        GameObject& object = Node("FloatingText", parent);
        object.AddComponent<FloatingText>();
        engine::Canvas& canvas = WorldCanvas("Canvas", &object, {0, 0, 0}, {300, 90});
        engine::Text& text =
            engine::DefaultControls::CreateText("Amount", &canvas.gameObject(), "", 64, {300, 90});
        text.color = engine::Color::FromBytes(255, 210, 40);
        text.fontStyle = engine::FontStyle::Bold;
        text.raycastTarget = false;
        // It rises a little while it lives, on top of the offsets it gets on its first frame.
        auto risen = std::make_shared<float>(0.0f);
        engine::Transform* t = &object.transform();
        engine::Tween::Float(&object, 0.0f, 1.2f, 1.5f, [t, risen](float v) {
            t->localPosition.y += v - *risen;
            *risen = v;
        }).SetEase(engine::Ease::OutQuad);
        return object;
    });
}

ObjectTemplate EndOfPathPuff() {
    return ObjectTemplate([](GameObject* parent) -> GameObject& {
        GameObject& object = Node("Puff", parent);
        auto& puff = object.AddComponent<engine::ParticleEffect>();
        puff.duration = 0.1f;
        puff.burstCount = 5;
        puff.emissionRate = 0.0f;
        puff.startLifetime = 0.5f;
        puff.maxParticles = 8;
        puff.stopAction = engine::ParticleEffect::StopAction::Destroy;
        puff.style = engine::ParticleStyle::Puff;
        return object;
    });
}

struct GuestLook {
    const char* name;
    vec4 shirt;
    vec4 trousers;
    vec4 skin;
    vec4 hat;
    int hatKind;  // 0 none, 1 straw hat, 2 cap, 3 beanie, 4 top hat, 5 bucket hat
    float size;   // height factor
};

const GuestLook kGuestLooks[] = {
    {"Red",
     {0.90f, 0.25f, 0.25f, 1},
     {0.25f, 0.30f, 0.55f, 1},
     paint::kSkin,
     {0.95f, 0.85f, 0.45f, 1},
     1,
     1.0f},
    {"Blue",
     {0.25f, 0.50f, 0.95f, 1},
     {0.30f, 0.30f, 0.32f, 1},
     paint::kSkinDark,
     {0.95f, 0.35f, 0.30f, 1},
     2,
     1.05f},
    {"Yellow", {0.98f, 0.82f, 0.25f, 1}, {0.95f, 0.55f, 0.65f, 1}, paint::kSkin, {0, 0, 0, 0}, 0, 0.92f},
    {"Green",
     {0.35f, 0.75f, 0.40f, 1},
     {0.55f, 0.40f, 0.25f, 1},
     paint::kSkin,
     {0.85f, 0.80f, 0.65f, 1},
     5,
     1.1f},
    {"Purple",
     {0.60f, 0.40f, 0.85f, 1},
     {0.20f, 0.20f, 0.25f, 1},
     paint::kSkinDark,
     {0.15f, 0.15f, 0.18f, 1},
     4,
     1.0f},
    {"Kid",
     {0.98f, 0.55f, 0.20f, 1},
     {0.30f, 0.55f, 0.85f, 1},
     paint::kSkin,
     {0.30f, 0.75f, 0.85f, 1},
     3,
     0.72f},
};

GameObject& GuestBody(GameObject* parent, const GuestLook& look) {
    GameObject& body = Node(std::string("Skin") + look.name, parent);
    body.transform().localScale = vec3(look.size);
    Block(&body, "Legs", MeshShape::Box, {0, 0, 0}, {0.34f, 0.6f, 0.22f}, look.trousers);
    Shape(&body, "Torso", MeshShape::Capsule, {0, 0.9f, 0}, {0.48f, 0.62f, 0.32f}, look.shirt);
    Shape(&body, "Head", MeshShape::Sphere, {0, 1.42f, 0}, {0.36f, 0.38f, 0.36f}, look.skin);
    Shape(&body, "Nose", MeshShape::Sphere, {0, 1.42f, 0.18f}, {0.07f, 0.07f, 0.07f}, look.skin * 0.95f);
    switch (look.hatKind) {
        case 1:
            Shape(&body, "Brim", MeshShape::Cylinder, {0, 1.6f, 0}, {0.62f, 0.03f, 0.62f}, look.hat);
            Shape(&body, "Crown", MeshShape::Cylinder, {0, 1.66f, 0}, {0.3f, 0.12f, 0.3f}, look.hat);
            break;
        case 2:
            Shape(&body, "Cap", MeshShape::Sphere, {0, 1.56f, 0}, {0.38f, 0.2f, 0.38f}, look.hat);
            Shape(&body, "Visor", MeshShape::Box, {0, 1.55f, 0.2f}, {0.26f, 0.03f, 0.18f}, look.hat);
            break;
        case 3:
            Shape(&body, "Beanie", MeshShape::Sphere, {0, 1.57f, 0}, {0.38f, 0.24f, 0.38f}, look.hat);
            Shape(&body, "Bobble", MeshShape::Sphere, {0, 1.7f, 0}, {0.1f, 0.1f, 0.1f}, paint::kWhite);
            break;
        case 4:
            Shape(&body, "Brim", MeshShape::Cylinder, {0, 1.59f, 0}, {0.46f, 0.03f, 0.46f}, look.hat);
            Shape(&body, "Crown", MeshShape::Cylinder, {0, 1.75f, 0}, {0.3f, 0.32f, 0.3f}, look.hat);
            break;
        case 5:
            Shape(&body, "Bucket", MeshShape::Cone, {0, 1.64f, 0}, {0.5f, 0.2f, 0.5f}, look.hat);
            break;
        default:
            Shape(&body, "Hair", MeshShape::Sphere, {0, 1.5f, -0.04f}, {0.4f, 0.3f, 0.4f},
                  {0.45f, 0.28f, 0.15f, 1});
            break;
    }
    body.SetActive(false);  // RandomSkin shows one per visit
    return body;
}

ObjectTemplate GuestTemplate(const ParkSprites& sprites) {
    auto controller = engine::AnimatorControllerPresets::Guest();
    IdleBehaviour& idle = controller->FindState(engine::AnimatorControllerPresets::kIdle)
                              ->AddStateMachineBehaviour<IdleBehaviour>();
    idle.timeUntilSwitch = 4.0f;
    idle.numberOfIdleAnim = 2;
    return ObjectTemplate([controller, sprites](GameObject* parent) -> GameObject& {
        GameObject& guest = Node("Guest", parent);
        // Built asleep: its parts wake together when the first taker places and activates it.
        guest.SetActive(false);
        MyAIPath& ai = guest.AddComponent<MyAIPath>();
        ai.agentSettings.radius = 0.3f;
        ai.agentSettings.maxSpeed = 2.0f;
        ai.agentSettings.endReachedDistance = 0.2f;
        engine::Animator& animator = guest.AddComponent<engine::Animator>(controller);
        NPCAnim& npc = guest.AddComponent<NPCAnim>();
        npc.anim = &animator;
        npc.endOfPathEffect = EndOfPathPuff();
        RandomSkin& skin = guest.AddComponent<RandomSkin>();
        for (const GuestLook& look : kGuestLooks) skin.skins.push_back(&GuestBody(&guest, look));
        skin.notSastisfiedEmote = sprites.notSatisfied;
        skin.emoteActivateRate = 12.0f;  // about one guest in eight says something
        engine::Canvas& canvas = WorldCanvas("Emote", &guest, {0, 2.15f, 0}, {110, 100});
        skin.canvas = &canvas;
        engine::Image& bubble =
            engine::DefaultControls::CreateImage("Bubble", &canvas.gameObject(), {110, 100});
        bubble.sprite = sprites.bubble;
        bubble.raycastTarget = false;
        skin.chatLayer = &bubble;
        engine::Image& emoji = engine::DefaultControls::CreateImage("Emoji", &bubble.gameObject(), {72, 72});
        emoji.raycastTarget = false;
        skin.emoji = &emoji;
        return guest;
    });
}

// ---------------------------------------------------------------------------------------------
// The park, piece by piece.
// ---------------------------------------------------------------------------------------------

struct Builder {
    ParkRefs& park;
    ParkSprites sprites;
    ObjectTemplate goldText = FloatingGoldText();

    void Ground(GameObject* root) {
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
        sun.transform().SetEulerAngles({55, 35, 0});
        sun.AddComponent<engine::Light>();
    }

    void Road(GameObject* root) {
        using namespace where;
        GameObject& road = Node("Road", root);
        Patch(&road, "Asphalt", -30, kRoadNearZ, 30, kRoadFarZ, paint::kRoad, 0.02f);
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
        for (int i = 0; i < 7; ++i) {
            const float x = -15.0f + 5.0f * static_cast<float>(i);
            GameObject& house = Node("House", &road, {x, 0, kRoadFarZ + 2.8f});
            Block(&house, "Walls", MeshShape::Box, {0, 0, 0}, {3.4f, 2.4f, 3.0f}, walls[i % 3]);
            Shape(&house, "Roof", MeshShape::Wedge, {0, 2.9f, 0}, {3.8f, 1.0f, 3.2f},
                  i % 2 ? vec4{0.75f, 0.30f, 0.25f, 1} : vec4{0.35f, 0.45f, 0.65f, 1});
            Shape(&house, "Door", MeshShape::Box, {0.6f, 0.55f, -1.52f}, {0.6f, 1.1f, 0.05f}, paint::kWood);
        }
    }

    engine::GameObject& VehicleBody(GameObject* parent, const std::string& name, bool large, vec4 colour,
                                    float length) {
        GameObject& body = Node(name, parent);
        const float height = large ? 1.9f : 0.9f;
        const float width = large ? 1.5f : 1.2f;
        Block(&body, "Chassis", MeshShape::Box, {0, 0.25f, 0}, {length, height, width}, colour);
        if (large) {
            Shape(&body, "Windows", MeshShape::Box, {0, 1.6f, 0}, {length * 0.92f, 0.45f, width + 0.02f},
                  {0.75f, 0.90f, 0.98f, 1});
            Shape(&body, "Stripe", MeshShape::Box, {0, 0.75f, 0}, {length + 0.02f, 0.12f, width + 0.02f},
                  paint::kWhite);
        } else {
            Block(&body, "Cabin", MeshShape::Box, {-0.15f * length, 1.1f, 0},
                  {length * 0.55f, 0.55f, width * 0.9f}, {0.75f, 0.90f, 0.98f, 1});
        }
        for (float sx : {-0.32f, 0.32f})
            for (float sz : {-0.5f, 0.5f})
                Shape(&body, "Wheel", MeshShape::Cylinder, {sx * length, 0.28f, sz * width},
                      {0.5f, 0.2f, 0.5f}, {0.12f, 0.12f, 0.14f, 1}, {90, 0, 0});
        body.SetActive(false);
        return body;
    }

    void GateVehicle(GameObject* root) {
        using namespace where;
        GameObject& stop = Node("GateVehicle", root, kBusStop);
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
        for (int i = 0; i < 5; ++i)
            transport.skins.push_back(
                &VehicleBody(&body, "Car" + std::to_string(i), false, small[i], smallLength[i]));
        const vec4 large[] = {{0.98f, 0.60f, 0.15f, 1}, {0.85f, 0.15f, 0.15f, 1}, {0.25f, 0.55f, 0.85f, 1}};
        for (int i = 0; i < 3; ++i)
            transport.skins.push_back(
                &VehicleBody(&body, "Bus" + std::to_string(i), true, large[i], 4.6f + 0.4f * i));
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

    void Traffic(GameObject* root) {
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
    static std::vector<vec3> BoothQueuePoints(float bx) {
        using namespace where;
        std::vector<vec3> points;
        for (int i = 0; i < kBoothQueueMarkers; ++i) {
            const int row = i / 2;
            const int column = row % 2 == 0 ? i % 2 : 1 - i % 2;
            points.push_back({bx + 0.3f + kBoothQueueColumnStep * static_cast<float>(column), 0.0f,
                              kBoothQueueFrontZ + kBoothQueueRowStep * static_cast<float>(row)});
        }
        return points;
    }

    void Gate(GameObject* root) {
        using namespace where;
        GameObject& gate = Node("Gate", root);
        // The entrance arch between the plaza and the park.
        GameObject& arch = Node("Arch", &gate, {-1.0f, 0, kGateArchZ});
        for (float x : {-6.3f, 5.3f}) {
            Block(&arch, "Pillar", MeshShape::Box, {x, 0, 0}, {0.7f, 3.2f, 0.7f}, {0.95f, 0.55f, 0.30f, 1});
            Shape(&arch, "Ball", MeshShape::Sphere, {x, 3.5f, 0}, {0.6f, 0.6f, 0.6f},
                  {0.95f, 0.35f, 0.45f, 1});
            park.navSource.AddObstacleBox({x - 1.0f - 0.35f, 0, kGateArchZ - 0.35f},
                                          {x - 1.0f + 0.35f, 3.2f, kGateArchZ + 0.35f});
        }
        Shape(&arch, "Beam", MeshShape::Box, {-0.5f, 3.0f, 0}, {11.6f, 0.5f, 0.5f}, {0.30f, 0.55f, 0.90f, 1});
        Shape(&arch, "Sign", MeshShape::Box, {-0.5f, 3.6f, 0}, {4.0f, 0.8f, 0.2f}, {0.98f, 0.85f, 0.25f, 1});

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
        for (GameObject* d : {&flowers, &balloons, &fountain}) {
            d->SetActive(false);
            park.gateDecorations.push_back(d);
        }
    }

    Booth& BuildBooth(GameObject& gate, int n) {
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
            const float half = kBoothQueueRowStep * 0.5f;
            for (float sz : {-half, half})
                Block(&piece, "Post", MeshShape::Cylinder, {0, 0, sz}, {0.08f, 0.8f, 0.08f}, paint::kPost);
            Shape(&piece, "Rope", MeshShape::Box, {0, 0.7f, 0}, {0.05f, 0.05f, 2 * half}, paint::kRope);
            piece.SetActive(false);
            lane.laneList.push_back(&piece);
        }

        Booth& booth = object.AddComponent<Booth>();
        // Set here too, so a closed booth (not yet woken) already answers GetQueue.
        booth.waitingQueue = &queue;
        booth.lane = &lane;
        booth.floatingTextTemplate = goldText;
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
        exit.transform().SetPosition(kParkSideExit);
        booth.exist = &exit.transform();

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

    // Queue slots of a stall: rows of five snaking south from beside the first stand.
    static std::vector<vec3> AreaQueuePoints(vec3 c) {
        using namespace where;
        std::vector<vec3> points;
        for (int i = 0; i < kAreaQueueMarkers; ++i) {
            const int row = i / kAreaQueueColumns;
            const int column =
                row % 2 == 0 ? i % kAreaQueueColumns : kAreaQueueColumns - 1 - i % kAreaQueueColumns;
            points.push_back(c + vec3(kAreaQueueFrontX - kAreaQueueStep * static_cast<float>(column), 0.0f,
                                      kAreaQueueFrontZ - kAreaQueueRowStep * static_cast<float>(row)));
        }
        return points;
    }

    GameObject& StallModel(GameObject* parent, int level, const Theme& theme) {
        using namespace where;
        GameObject& model = Node("Model" + std::to_string(level + 1), parent);
        const float w = kCounterWidth;
        Block(&model, "Counter", MeshShape::Box, {0, 0, 0}, {w, 1.0f, kCounterDepth}, theme.counter);
        Shape(&model, "CounterTop", MeshShape::Box, {0, 1.02f, 0}, {w + 0.1f, 0.06f, kCounterDepth + 0.1f},
              theme.trim);
        // Bigger stalls get taller roofs, more posts, lanterns and a sign.
        const float roofY = 2.3f + 0.25f * static_cast<float>(level);
        const int posts = 2 + level;
        for (int i = 0; i < posts; ++i) {
            const float x = -w * 0.5f + w * static_cast<float>(i) / static_cast<float>(posts - 1);
            Block(&model, "Post", MeshShape::Cylinder, {x, 0, 1.0f}, {0.12f, roofY, 0.12f}, theme.trim);
        }
        // The roof sits back over the kitchen so the chefs stay in view from above.
        Shape(&model, "Roof", MeshShape::Wedge, {0, roofY + 0.3f, 1.6f},
              {w + 0.4f + 0.2f * level, 0.6f + 0.1f * level, 1.4f}, theme.roof);
        if (level >= 1)
            Shape(&model, "Sign", MeshShape::Box, {0, roofY + 0.9f + 0.1f * level, 1.2f}, {2.4f, 0.6f, 0.12f},
                  theme.accent);
        for (int i = 0; i < level; ++i)
            Shape(&model, "Lantern", MeshShape::Sphere, {-w * 0.5f + 0.6f + 1.4f * i, roofY - 0.3f, 0.95f},
                  {0.3f, 0.4f, 0.3f}, theme.accent);
        if (level >= 3) {
            Block(&model, "Side", MeshShape::Box, {-w * 0.5f - 0.5f, 0, 0.6f}, {0.8f, 1.6f, 2.0f},
                  theme.counter);
            Block(&model, "Side", MeshShape::Box, {w * 0.5f + 0.5f, 0, 0.6f}, {0.8f, 1.6f, 2.0f},
                  theme.counter);
        }
        model.SetActive(level == 0);
        return model;
    }

    GameObject& Chef(GameObject* parent, vec3 local) {
        GameObject& chef = Node("Chef", parent, local, {0, 180, 0});
        Block(&chef, "Body", MeshShape::Capsule, {0, 0, 0}, {0.5f, 1.3f, 0.4f}, paint::kWhite);
        Shape(&chef, "Head", MeshShape::Sphere, {0, 1.45f, 0}, {0.36f, 0.38f, 0.36f}, paint::kSkin);
        Shape(&chef, "Hat", MeshShape::Cylinder, {0, 1.75f, 0}, {0.32f, 0.3f, 0.32f}, paint::kWhite);
        chef.AddComponent<game::Chef>();
        return chef;
    }

    // The sights of each theme: something to look at and jump for.
    void SightShape(GameObject* sight, int id, int which, const Theme& theme) {
        if (id == 0 && which == 0) {  // a torii gate
            for (float x : {-0.6f, 0.6f})
                Block(sight, "Post", MeshShape::Cylinder, {0, 0, x}, {0.2f, 2.2f, 0.2f}, theme.roof);
            Shape(sight, "Top", MeshShape::Box, {0, 2.2f, 0}, {0.3f, 0.2f, 1.8f}, theme.trim);
            Shape(sight, "Tie", MeshShape::Box, {0, 1.8f, 0}, {0.2f, 0.15f, 1.4f}, theme.roof);
        } else if (id == 0) {  // a cherry tree
            Block(sight, "Trunk", MeshShape::Cylinder, {0, 0, 0}, {0.25f, 1.3f, 0.25f}, paint::kTrunk);
            Shape(sight, "Blossom", MeshShape::Sphere, {0, 1.8f, 0}, {1.6f, 1.2f, 1.6f}, theme.accent);
        } else if (id == 1 && which == 0) {  // a small pagoda
            for (int i = 0; i < 3; ++i) {
                Block(sight, "Floor", MeshShape::Box, {0, 0.8f * i, 0},
                      {1.0f - 0.2f * i, 0.7f, 1.0f - 0.2f * i}, theme.counter);
                Shape(sight, "Eave", MeshShape::Cone, {0, 0.8f * i + 0.85f, 0},
                      {1.5f - 0.25f * i, 0.35f, 1.5f - 0.25f * i}, theme.roof);
            }
        } else if (id == 1) {  // a lantern stand
            Block(sight, "Pole", MeshShape::Cylinder, {0, 0, 0}, {0.12f, 2.0f, 0.12f}, theme.trim);
            for (int i = 0; i < 3; ++i)
                Shape(sight, "Lantern", MeshShape::Sphere, {0, 1.2f + 0.45f * i, 0}, {0.5f, 0.4f, 0.5f},
                      theme.trim);
        } else if (which == 0) {  // a cactus
            Block(sight, "Stem", MeshShape::Capsule, {0, 0, 0}, {0.5f, 2.0f, 0.5f}, {0.30f, 0.65f, 0.35f, 1});
            Shape(sight, "Arm", MeshShape::Capsule, {0, 1.2f, 0.4f}, {0.3f, 0.8f, 0.3f},
                  {0.30f, 0.65f, 0.35f, 1});
            Shape(sight, "Flower", MeshShape::Sphere, {0, 2.05f, 0}, {0.25f, 0.2f, 0.25f}, theme.trim);
        } else {  // a piñata on a post
            Block(sight, "Post", MeshShape::Cylinder, {0, 0, 0}, {0.1f, 2.2f, 0.1f}, paint::kWood);
            Shape(sight, "Pinata", MeshShape::Sphere, {0, 1.8f, 0}, {0.7f, 0.6f, 0.7f}, theme.accent);
            for (int i = 0; i < 4; ++i)
                Shape(sight, "Spike", MeshShape::Cone,
                      {0.38f * (i % 2 ? 1.0f : -1.0f), 1.8f, 0.38f * (i / 2 ? 1.0f : -1.0f)},
                      {0.2f, 0.3f, 0.2f}, theme.trim, {0, 0, i % 2 ? -90.0f : 90.0f});
        }
    }

    GameObject& AreaDecoration(GameObject* parent, int id, int index, vec3 local, const Theme& theme) {
        GameObject& decor = Node("Decor" + std::to_string(index + 1), parent, local);
        switch (index) {
            case 0:
                Block(&decor, "Base", MeshShape::Box, {0, 0, 0}, {0.5f, 0.3f, 0.5f}, paint::kStone);
                Block(&decor, "Pillar", MeshShape::Box, {0, 0.3f, 0}, {0.25f, 1.0f, 0.25f}, paint::kStone);
                Shape(&decor, "Lamp", MeshShape::Box, {0, 1.5f, 0}, {0.5f, 0.4f, 0.5f}, theme.accent);
                break;
            case 1:
                Tree(&decor, {0, 0, 0}, id == 2 ? 1.8f : 2.6f);
                break;
            case 2:
                Block(&decor, "Planter", MeshShape::Box, {0, 0, 0}, {1.6f, 0.4f, 0.6f}, paint::kWood);
                for (int i = 0; i < 3; ++i) Bush(&decor, {-0.5f + 0.5f * i, 0.4f, 0}, 0.45f, theme.accent);
                break;
            default:
                Block(&decor, "Pedestal", MeshShape::Cylinder, {0, 0, 0}, {0.7f, 0.5f, 0.7f}, paint::kStone);
                Shape(&decor, "Figure", MeshShape::Cone, {0, 1.0f, 0}, {0.6f, 1.0f, 0.6f}, theme.roof);
                break;
        }
        decor.SetActive(false);
        return decor;
    }

    void Area(GameObject* root, int id) {
        using namespace where;
        const Theme& theme = kThemes[id];
        const vec3 c{kZoneX, 0.0f, kAreaZ[id]};
        ParkAreaRefs& refs = park.areas[id];
        refs.id = id;
        refs.centre = c;

        GameObject& holder = Node(std::string(theme.name) + "Zone", root);
        GameObject& area = Node(theme.name, &holder);
        area.SetActive(false);
        refs.area = &area;

        // The stall: counter with stands in front, chefs behind, the line snaking south.
        GameObject& stallObject = Node("Stall", &area, c + vec3(kCounterX, 0, kCounterZ));
        Stall& stall = stallObject.AddComponent<Stall>();
        refs.stall = &stall;
        stall.floatingTextTemplate = goldText;
        for (int level = 0; level < kStallModels; ++level)
            stall.stallModelList.push_back(&StallModel(&stallObject, level, theme));
        park.navSource.AddObstacleBox(
            c + vec3(kCounterX - kCounterWidth * 0.5f - 0.9f, 0, kCounterZ - kCounterDepth * 0.5f),
            c + vec3(kCounterX + kCounterWidth * 0.5f + 0.9f, 2.0f, kCounterZ + 2.0f));
        for (int i = 0; i < kChefs; ++i) {
            GameObject& chef = Chef(&stallObject, {-2.2f + 1.5f * i, 0, 0.95f});
            chef.SetActive(i == 0);
            stall.chefList.push_back(&chef);
        }
        for (int i = 0; i < 2; ++i) {
            GameObject& sparkle = Node("LevelUpSparkle", &stallObject, {-2.0f + 4.0f * i, 2.2f, -0.8f});
            auto& effect = sparkle.AddComponent<engine::ParticleEffect>();
            effect.style = engine::ParticleStyle::Sparkle;
            effect.playOnAwake = false;
            effect.duration = 0.6f;
            effect.burstCount = 24;
            effect.emissionRate = 20.0f;
            effect.startLifetime = 0.9f;
            stall.lvUpEVfx.push_back(&effect);
        }
        // Stands open from the middle of the counter outwards.
        for (int i = 0; i < kStands; ++i) {
            const int step = i / 2;
            const float offset =
                (0.5f + static_cast<float>(step)) * kStandSpacing * (i % 2 == 0 ? -1.0f : 1.0f);
            stall.standList.push_back(&MakeStand(&area, "Stand" + std::to_string(i),
                                                 c + vec3(kCounterX + offset, 0, kStandZ), 0.0f));
        }

        GameObject& queueObject = Node("Queue", &area);
        WaitingQueue1& queue = queueObject.AddComponent<WaitingQueue1>();
        queue.positionTFList = Markers(&queueObject, AreaQueuePoints(c));
        queue.defaultSize = 5;
        queue.spawnAiOnStart = id == 0;
        stall.waitingQueue = &queue;
        refs.queue = &queue;

        // Sights.
        const vec3 sights[2] = {kSightA, kSightB};
        const vec3 standAt[2] = {kSightAStand, kSightBStand};
        for (int s = 0; s < 2; ++s) {
            GameObject& sightObject = Node("Sight" + std::to_string(s), &area, c + sights[s]);
            SightShape(&sightObject, id, s, theme);
            GameObject& centre = Node("StandCenter", &sightObject);
            centre.transform().SetPosition(c + standAt[s]);
            Sight& sight = sightObject.AddComponent<Sight>();
            sight.standCenter = &centre.transform();
            stall.sightList.push_back(&sight);
            park.navSource.AddObstacleBox(c + sights[s] - vec3(0.55f, 0, 0.55f),
                                          c + sights[s] + vec3(0.55f, 2.0f, 0.55f));
        }

        GameObject& exit = Node("Exit", &area, c + kAreaExit);
        stall.exist = &exit.transform();
        GameObject& exitArch = Node("ExitArch", &holder, c + kAreaExit + vec3(0.6f, 0, 0));
        for (float z : {-0.8f, 0.8f})
            Block(&exitArch, "Post", MeshShape::Box, {0, 0, z}, {0.2f, 1.8f, 0.2f}, theme.trim);
        Shape(&exitArch, "Top", MeshShape::Box, {0, 1.9f, 0}, {0.25f, 0.25f, 1.9f}, theme.roof);

        // Reward points: a coin on a little pedestal, tapped in the world.
        for (int r = 0; r < 2; ++r) {
            GameObject& point = Node("RewardPoint" + std::to_string(r), &area, c + kRewardPoints[r]);
            Block(&point, "Pedestal", MeshShape::Cylinder, {0, 0, 0}, {0.5f, 0.35f, 0.5f}, paint::kStone);
            Shape(&point, "Chest", MeshShape::Box, {0, 0.55f, 0}, {0.55f, 0.4f, 0.4f}, paint::kWood);
            engine::Canvas& canvas = WorldCanvas("Reward", &point, {0, 1.5f, 0}, {130, 130});
            engine::Button& button =
                engine::DefaultControls::CreateButton("Coin", &canvas.gameObject(), "", {130, 130});
            engine::Image& coin = *button.gameObject().GetComponent<engine::Image>();
            coin.sprite = sprites.coin;
            coin.touchMargin = glm::vec4(14.0f);  // a fingertip from the zone's view
            button.interactable = false;  // it rests first
            RewardSight& reward = point.AddComponent<RewardSight>();
            reward.rewardBttn = &button;
            reward.floatingTextTemplate = goldText;
            reward.offset = {0, 0.5f, 0};
            refs.rewardSights.push_back(&reward);
            park.navSource.AddObstacleBox(c + kRewardPoints[r] - vec3(0.3f, 0, 0.3f),
                                          c + kRewardPoints[r] + vec3(0.3f, 0.8f, 0.3f));
        }

        for (int d = 0; d < 4; ++d)
            refs.decorations.push_back(&AreaDecoration(&area, id, d, c + kAreaDecor[d], theme));

        if (id > 0) {
            GameObject& site = Node(std::string(theme.name) + "Contruction", &holder, c);
            site.SetActive(false);
            refs.contruction = &site;
            for (float x = -5.0f; x <= 5.01f; x += 1.25f)
                for (float z : {-5.6f, 5.0f})
                    Block(&site, "Barrier", MeshShape::Box, {x + 0.6f, 0, z}, {1.1f, 0.7f, 0.12f},
                          paint::kConstruction);
            for (float x : {-4.6f, 5.4f})
                for (float z = -5.0f; z <= 4.5f; z += 1.25f)
                    Block(&site, "Barrier", MeshShape::Box, {x, 0, z}, {0.12f, 0.7f, 1.1f},
                          paint::kConstruction);
            Block(&site, "CraneMast", MeshShape::Box, {3.5f, 0, 2.5f}, {0.4f, 5.0f, 0.4f},
                  paint::kConstruction);
            Shape(&site, "CraneJib", MeshShape::Box, {2.0f, 5.0f, 2.5f}, {4.0f, 0.3f, 0.3f},
                  paint::kConstruction);
            for (int i = 0; i < 4; ++i)
                Block(&site, "Cone", MeshShape::Cone, {-2.5f + 1.3f * i, 0, -2.0f}, {0.35f, 0.55f, 0.35f},
                      paint::kOrange);
            // A half-built stall in scaffolding.
            for (float x : {-3.0f, -1.0f, 1.0f, 3.0f})
                for (float z : {2.6f, 4.0f})
                    Block(&site, "Scaffold", MeshShape::Box, {x, 0, z}, {0.1f, 2.6f, 0.1f}, paint::kWood);
            for (float y : {1.0f, 2.0f}) {
                Shape(&site, "Plank", MeshShape::Box, {0, y, 2.6f}, {6.2f, 0.08f, 0.3f}, paint::kWood);
                Shape(&site, "Plank", MeshShape::Box, {0, y, 4.0f}, {6.2f, 0.08f, 0.3f}, paint::kWood);
            }
            Block(&site, "Foundation", MeshShape::Box, {0, 0, 3.3f}, {6.6f, 0.3f, 1.8f}, paint::kStone);
            Block(&site, "Sand", MeshShape::Sphere, {-1.5f, -0.4f, 1.5f}, {2.6f, 1.4f, 2.0f},
                  {0.90f, 0.80f, 0.55f, 1});
            Block(&site, "SignPost", MeshShape::Cylinder, {0.5f, 0, -1.0f}, {0.12f, 1.6f, 0.12f},
                  paint::kWood);
            // Big enough to tap from the zone's view; opening plays an ad, which its badge says.
            engine::Canvas& canvas = WorldCanvas("OpenSign", &site, {0.5f, 2.6f, -1.0f}, {340, 170});
            engine::Button& button =
                engine::DefaultControls::CreateButton("OpenButton", &canvas.gameObject(), "OPEN", {340, 170});
            button.gameObject().GetComponent<engine::Image>()->sprite = sprites.build;
            if (GameObject* caption = button.gameObject().FindChild("Text")) {
                engine::Text& text = *caption->GetComponent<engine::Text>();
                text.fontSize = 64;
                text.fontStyle = engine::FontStyle::Bold;
                text.color = engine::Color::white();
                text.alignment = engine::TextAnchor::MiddleCenter;
                engine::RectTransform& rect = engine::RectTransform::Of(*caption);
                rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
                rect.SetSizeDelta({210, 110});
                rect.SetAnchoredPosition({-50, 0});
            }
            engine::Image& badge = engine::DefaultControls::CreateImage("AdBadge", &button.gameObject(), {100, 70});
            badge.sprite = sprites.adBadge;
            badge.raycastTarget = false;
            engine::RectTransform& badgeRect = engine::RectTransform::Of(badge.gameObject());
            badgeRect.SetAnchors({1.0f, 0.5f}, {1.0f, 0.5f});
            badgeRect.SetAnchoredPosition({-65, 0});
            refs.contructionBtn = &button;
        }
        // Japan is open from the start; the others wait for the area manager.
        area.SetActive(id == 0);
    }

    void Pool(GameObject* root) {
        GameObject& object = Node("ObjectsPool", root);
        ObjectsPool& pool = object.AddComponent<ObjectsPool>();
        pool.maxNodeCreated = ParkSettings::mostGuests();
        pool.npcTemplate = GuestTemplate(sprites);
        park.pool = &pool;
    }

    void NavGround() {
        using namespace where;
        park.navSource.AddWalkableRect(kGroundMinX, kGroundMinZ, kGroundMaxX, kGroundMaxZ);
        park.zoneCentres = {
            {kZoneX, 0, kGateZoneZ}, {kZoneX, 0, kAreaZ[0]}, {kZoneX, 0, kAreaZ[1]}, {kZoneX, 0, kAreaZ[2]}};
    }
};

}  // namespace

void BuildParkLayout(ParkSceneRefs& refs) {
    ParkRefs& park = refs.park;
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
    for (int id = 0; id < 3; ++id) builder.Area(&root, id);
    builder.NavGround();

    // Each booth sends its guests on to the areas in area order.
    for (Booth* booth : park.booths) {
        booth->nextWaitQueueList.clear();
        for (const ParkAreaRefs& area : park.areas) booth->nextWaitQueueList.push_back(area.queue);
    }

    park.navMeshBuilt = engine::NavSystem::Ensure().BuildNavMesh(park.navSource);
    if (!park.navMeshBuilt) engine::Log::Error("ParkLayout: the walkable ground could not be built");
    root.SetActive(true);
}

}  // namespace game
