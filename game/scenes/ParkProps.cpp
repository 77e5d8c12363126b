/*
 * Makes the park's small props from primitive shapes and world-space widgets, and wraps the
 * objects needed again and again in ObjectTemplate factories. Node creates and places an object,
 * Shape adds a coloured mesh to it, and Block and Patch only work out a centre and size for Shape;
 * stands, trees, markers and guest bodies are put together from these. Canvases go through
 * WorldCanvas, which fixes their world angle when they are made, so a parent has to be turned
 * first. RegisterSprites comes before GuestTemplate, which takes its result. The template lambdas
 * run later, once per instance, so they capture by value whatever they need.
 */
#include "game/scenes/ParkProps.h"

#include <cmath>
#include <memory>
#include <string>
#include <utility>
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
#include "game/scenes/ParkGeometry.h"
#include "game/scenes/WidgetKit.h"

namespace game::park_layout {

namespace {

// Fills in a sprite description and hands it to SpriteAt under `path`. Some callers drop the
// returned pointer, as they want only the registration under that path; the others keep it in
// ParkSprites.
std::shared_ptr<const engine::Sprite> Sprite(const std::string& path, engine::SpriteShape shape,
                                             engine::Color colour, const std::string& label = {},
                                             engine::Color secondary = engine::Color::black(),
                                             engine::SpriteIcon icon = engine::SpriteIcon::Shape,
                                             engine::FaceExpression expression = engine::FaceExpression::Happy) {
    engine::Sprite sprite;
    sprite.shape = shape;
    sprite.color = colour;
    sprite.secondaryColor = secondary;
    sprite.label = label;
    sprite.icon = icon;
    sprite.expression = expression;
    return widget_kit::SpriteAt(path, std::move(sprite));
}

// One outfit of a guest. `size` scales the finished body evenly, so all part positions are written
// for size 1: the kid's head centre at 1.42 ends up at 1.42 * 0.72, about 1.02.
struct GuestLook {
    const char* name;
    vec4 shirt;
    vec4 trousers;
    vec4 skin;
    vec4 hat;
    int hatKind;  // 0 none, 1 straw hat, 2 cap, 3 beanie, 4 top hat, 5 bucket hat
    float size;   // height factor
};

// GuestTemplate builds one hidden body per row for each guest, so a new row adds a whole set of
// meshes to every guest made. With hatKind 0 the hat colour is not used, as in the yellow row, and
// brown hair is drawn instead.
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

// Builds one body with its feet at the parent's origin, looking along +Z, the side where the nose
// and the cap's visor are.
GameObject& GuestBody(GameObject* parent, const GuestLook& look) {
    GameObject& body = Node(std::string("Skin") + look.name, parent);
    // The scale works from the foot point, so small and tall guests alike keep their feet on the
    // ground.
    body.transform().localScale = vec3(look.size);
    Block(&body, "Legs", MeshShape::Box, {0, 0, 0}, {0.34f, 0.6f, 0.22f}, look.trousers);
    // At size 1 the legs reach 0.6 and the torso, 0.62 high around 0.9, starts at 0.59, so the two
    // overlap slightly and leave no gap at the waist.
    Shape(&body, "Torso", MeshShape::Capsule, {0, 0.9f, 0}, {0.48f, 0.62f, 0.32f}, look.shirt);
    Shape(&body, "Head", MeshShape::Sphere, {0, 1.42f, 0}, {0.36f, 0.38f, 0.36f}, look.skin);
    Shape(&body, "Nose", MeshShape::Sphere, {0, 1.42f, 0.18f}, {0.07f, 0.07f, 0.07f}, look.skin * 0.95f);
    // The head is 0.38 high around 1.42, so its top is at 1.61; the hat heights below are set by
    // hand to sit on it and have to move with the head.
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
            // The crown is 0.32 high around 1.75, so its base is at 1.59, level with the brim. A
            // new crown height needs a new centre too.
            Shape(&body, "Crown", MeshShape::Cylinder, {0, 1.75f, 0}, {0.3f, 0.32f, 0.3f}, look.hat);
            break;
        case 5:
            Shape(&body, "Bucket", MeshShape::Cone, {0, 1.64f, 0}, {0.5f, 0.2f, 0.5f}, look.hat);
            break;
        default:
            // Used for 0 and for any number without a case. The hair is set back by 0.04, so its
            // front ends at z 0.16, behind the face at 0.18.
            Shape(&body, "Hair", MeshShape::Sphere, {0, 1.5f, -0.04f}, {0.4f, 0.3f, 0.4f},
                  {0.45f, 0.28f, 0.15f, 1});
            break;
    }
    // All looks stand on the same spot, so bodies left active would show through one another.
    body.SetActive(false);  // RandomSkin shows one per visit
    return body;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Small builders.
// ---------------------------------------------------------------------------------------------

GameObject& Node(const std::string& name, GameObject* parent, vec3 local,
                 vec3 euler) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().localPosition = local;
    // A new object already has no rotation of its own, so zero angles need no call.
    if (euler != vec3(0.0f)) object.transform().SetLocalEulerAngles(euler);
    return object;
}

// A flat-coloured shape centred at `local`.
GameObject& Shape(GameObject* parent, const std::string& name, MeshShape shape, vec3 local, vec3 size,
                  vec4 colour, vec3 euler) {
    // The size goes to the mesh and not to the transform's scale, so anything later hung below the
    // shape is not stretched with it.
    GameObject& object = Node(name, parent, local, euler);
    auto& mesh = object.AddComponent<engine::MeshRenderer>(shape, colour);
    mesh.size = size;
    return object;
}

// A shape standing on the ground: `local` is the foot point.
GameObject& Block(GameObject* parent, const std::string& name, MeshShape shape, vec3 foot, vec3 size,
                  vec4 colour, vec3 euler) {
    // Raises the centre by half the height: legs 0.6 high with their foot at 0 are centred at 0.3.
    // The angles still turn the shape about that centre, not about the foot, so a tilted block no
    // longer rests on its foot point.
    return Shape(parent, name, shape, foot + vec3(0.0f, size.y * 0.5f, 0.0f), size, colour, euler);
}

// A patch of ground, a hair above the one below so it draws on top.
GameObject& Patch(GameObject* parent, const std::string& name, float minX, float minZ, float maxX, float maxZ,
                  vec4 colour, float lift) {
    // Turns the two corners into a centre and a size: x from -2 to 4 gives centre 1 and width 6.
    // The minimum has to come first, or the size turns negative. Patches that overlap need
    // different `lift` values to keep their drawing order.
    return Shape(parent, name, MeshShape::Plane, {(minX + maxX) * 0.5f, lift, (minZ + maxZ) * 0.5f},
                 {maxX - minX, 1.0f, maxZ - minZ}, colour);
}

// The proportions follow `height`: for 4 the trunk ends at 1.8 and the cone spans 1.28 to 3.68,
// hiding the trunk's top. The tree therefore comes out at 92% of the height asked for.
GameObject& Tree(GameObject* parent, vec3 foot, float height) {
    GameObject& tree = Node("Tree", parent, foot);
    Block(&tree, "Trunk", MeshShape::Cylinder, {0, 0, 0}, {0.22f, height * 0.45f, 0.22f}, paint::kTrunk);
    Shape(&tree, "Crown", MeshShape::Cone, {0, height * 0.62f, 0},
          {height * 0.55f, height * 0.6f, height * 0.55f}, paint::kLeaf);
    return tree;
}

// A ball flattened to 0.8 of its width and raised by half of that, so it touches the ground at
// `foot`: a size of 1 gives a height of 0.8 and a centre at 0.4.
GameObject& Bush(GameObject* parent, vec3 foot, float size, vec4 colour) {
    return Shape(parent, "Bush", MeshShape::Sphere, foot + vec3(0, size * 0.4f, 0), {size, size * 0.8f, size},
                 colour);
}

// `size` is in canvas units: 120 by 24 comes to 1.2 by 0.24 metres at kCanvasScale. The position
// is relative to the parent but the angles are set in world space, once, so a parent that turns
// afterwards carries the canvas round with it.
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
    // The bar only shows progress; a tap must not move its value.
    slider.interactable = false;
    // A progress bar has no knob: the slider's white handle floated over the guests being served
    // as a blank puff.
    if (GameObject* handle = slider.gameObject().FindChild("Handle Slide Area")) handle->SetActive(false);
    // The canvas is switched off, not the slider, so showing the bar means activating the canvas
    // object above it.
    canvas.gameObject().SetActive(false);
    return slider;
}

// The yaw is given to Node before ProgressBar adds its canvas, because the canvas works out its
// world angle from the stand's rotation at that moment. The stand's own transform serves as the
// waiting position, so guests wait on the mat.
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
    // The order of `points` is kept, so index 0 stays the front of the queue. The returned
    // transforms are the bare slot nodes, exactly at the given points, not the discs drawn on
    // them.
    std::vector<engine::Transform*> markers;
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& marker = Node("Slot" + std::to_string(i), parent, points[i]);
        // The disc is 0.02 high around 0.015, so its underside is at 0.005, just clear of the
        // slot's own level.
        Shape(&marker, "Dot", MeshShape::Cylinder, {0, 0.015f, 0}, {0.18f, 0.02f, 0.18f}, paint::kMarkerDot);
        markers.push_back(&marker.transform());
    }
    return markers;
}

// ---------------------------------------------------------------------------------------------
// Sprites of the emote bubble and the park's buttons.
// ---------------------------------------------------------------------------------------------

ParkSprites RegisterSprites() {
    using engine::Color;
    using engine::SpriteShape;
    using engine::FaceExpression;
    using engine::SpriteIcon;
    const Color sunny = Color::FromBytes(255, 214, 64);
    const Color ink = Color::black();
    // The happy faces a guest may show; every sprite under "Sprites/Emoji" is one.
    Sprite("Sprites/Emoji/smile", SpriteShape::Face, sunny, ":)", ink, SpriteIcon::Shape, FaceExpression::Happy);
    // These results are dropped on purpose: the happy faces are found through their shared folder,
    // not through ParkSprites.
    Sprite("Sprites/Emoji/grin", SpriteShape::Face, sunny, ":D", ink, SpriteIcon::Shape, FaceExpression::Laugh);
    Sprite("Sprites/Emoji/wow", SpriteShape::Face, sunny, ":O", ink, SpriteIcon::Shape, FaceExpression::Surprised);
    Sprite("Sprites/Emoji/yum", SpriteShape::Face, sunny, ":P", ink, SpriteIcon::Shape, FaceExpression::Hungry);
    Sprite("Sprites/Emoji/love", SpriteShape::Heart, Color::FromBytes(240, 70, 110));
    Sprite("Sprites/Emoji/star", SpriteShape::Star, Color::FromBytes(255, 190, 40));
    ParkSprites sprites;
    // The unhappy pictures stay outside "Sprites/Emoji", so a pick from that folder cannot turn up
    // a sad face. They reach the guests through ParkSprites instead.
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
    // Each call makes a fresh object with an empty label; the amount is written by whoever takes
    // it from the template.
    return ObjectTemplate([](GameObject* parent) -> GameObject& {
        GameObject& object = Node("FloatingText", parent);
        object.AddComponent<FloatingText>();
        engine::Canvas& canvas = WorldCanvas("Canvas", &object, {0, 0, 0}, {300, 90});
        engine::Text& text =
            engine::DefaultControls::CreateText("Amount", &canvas.gameObject(), "", 64, {300, 90});
        text.color = engine::Color::FromBytes(255, 210, 40);
        text.fontStyle = engine::FontStyle::Bold;
        // The text floats over things that can be tapped and must not catch their taps.
        text.raycastTarget = false;
        // It rises a little while it lives, on top of the offsets it gets on its first frame.
        auto risen = std::make_shared<float>(0.0f);
        engine::Transform* t = &object.transform();
        // Each step adds only the change since the last one: going from 0.3 to 0.5 moves the text
        // up by 0.2. Setting the height outright would wipe out the offsets FloatingText adds.
        // `risen` is shared because the callback outlives this function, and `t` is a plain
        // pointer, valid only while the object lives.
        engine::Tween::Float(&object, 0.0f, 1.2f, 1.5f, [t, risen](float v) {
            t->localPosition += glm::vec3(0.0f, v - *risen, 0.0f);
            *risen = v;
        }).SetEase(engine::Ease::OutQuad);
        return object;
    });
}

// Copies all arguments into the lambda, as the template is used long after this call returns.
// `mostParticles` should be at least `count`, or the burst is cut short.
ObjectTemplate ParticleBurst(const std::string& name, engine::ParticleStyle style, float emitSeconds, int count,
                             float lifetime, int mostParticles) {
    return ObjectTemplate([=](GameObject* parent) -> GameObject& {
        GameObject& object = Node(name, parent);
        auto& burst = object.AddComponent<engine::ParticleEffect>();
        burst.duration = emitSeconds;
        burst.burstCount = count;
        // No steady stream, so all particles come from the single burst.
        burst.emissionRate = 0.0f;
        burst.startLifetime = lifetime;
        burst.maxParticles = mostParticles;
        // The object removes itself after playing, so the taker has nothing to clean up and should
        // not hold on to a pointer to it.
        burst.stopAction = engine::ParticleEffect::StopAction::Destroy;
        burst.style = style;
        return object;
    });
}

// Small and short on purpose, since every guest carries this template: five particles that live
// half a second.
ObjectTemplate EndOfPathPuff() { return ParticleBurst("Puff", engine::ParticleStyle::Puff, 0.1f, 5, 0.5f, 8); }

ObjectTemplate GuestTemplate(const ParkSprites& sprites) {
    // The controller is made and set up once, outside the lambda, and every guest's Animator is
    // given this same one. A change to the idle settings therefore applies to all guests of the
    // template. The preset has to contain the idle state, as the lookup result is used directly.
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
        // The bodies are children of the guest, so these pointers last as long as it does. Their
        // order follows kGuestLooks.
        for (const GuestLook& look : kGuestLooks) skin.skins.push_back(&GuestBody(&guest, look));
        skin.notSastisfiedEmote = sprites.notSatisfied;
        skin.emoteActivateRate = 12.0f;  // about one guest in eight says something
        // The canvas hangs on the guest and not on a body, so the size factor of a look does not
        // touch it: the kid's bubble is as big and as high as anyone's.
        engine::Canvas& canvas = WorldCanvas("Emote", &guest, {0, 2.15f, 0}, {110, 100});
        skin.canvas = &canvas;
        engine::Image& bubble =
            engine::DefaultControls::CreateImage("Bubble", &canvas.gameObject(), {110, 100});
        bubble.sprite = sprites.bubble;
        bubble.raycastTarget = false;
        skin.chatLayer = &bubble;
        // The emoji is a child of the bubble, so hiding the bubble hides both.
        engine::Image& emoji = engine::DefaultControls::CreateImage("Emoji", &bubble.gameObject(), {72, 72});
        emoji.raycastTarget = false;
        skin.emoji = &emoji;
        return guest;
    });
}

}  // namespace game::park_layout
