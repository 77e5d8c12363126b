#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/EffectStyle.h"
#include "engine/render/MeshRenderer.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class Canvas;
class GameObject;
class Slider;
struct Sprite;
class Transform;
}  // namespace engine

namespace game {
class Stand;
}  // namespace game

// The park's props and templates: small shapes, world canvases, stands, queue markers, its
// sprites and the templates of the floating gold text, the end-of-walk puff and the guest.
// Internal to game/scenes.
namespace game::park_layout {

using engine::GameObject;
using engine::MeshShape;
using glm::vec2;
using glm::vec3;
using glm::vec4;

// The world-space canvases lean back to face the camera, which looks down at the park along -Z;
// a canvas is seen (and touched) from the front when its forward runs with the camera's view.
constexpr float kCanvasTilt = 40.0f;
constexpr float kCanvasYaw = 180.0f;
constexpr float kCanvasScale = 0.01f;  // metres per canvas unit

struct ParkSprites {
    std::vector<std::shared_ptr<const engine::Sprite>> notSatisfied;
    std::shared_ptr<const engine::Sprite> bubble;
    std::shared_ptr<const engine::Sprite> coin;
    std::shared_ptr<const engine::Sprite> build;
    std::shared_ptr<const engine::Sprite> adBadge;
};

GameObject& Node(const std::string& name, GameObject* parent, vec3 local = vec3(0.0f),
                 vec3 euler = vec3(0.0f));

// A flat-coloured shape centred at `local`.
GameObject& Shape(GameObject* parent, const std::string& name, MeshShape shape, vec3 local, vec3 size,
                  vec4 colour, vec3 euler = vec3(0.0f));

// A shape standing on the ground: `local` is the foot point.
GameObject& Block(GameObject* parent, const std::string& name, MeshShape shape, vec3 foot, vec3 size,
                  vec4 colour, vec3 euler = vec3(0.0f));

// A patch of ground, a hair above the one below so it draws on top.
GameObject& Patch(GameObject* parent, const std::string& name, float minX, float minZ, float maxX, float maxZ,
                  vec4 colour, float lift);

GameObject& Tree(GameObject* parent, vec3 foot, float height);

GameObject& Bush(GameObject* parent, vec3 foot, float size, vec4 colour);

engine::Canvas& WorldCanvas(const std::string& name, GameObject* parent, vec3 local, vec2 size);

// A progress bar over a stand: the stand shows its object while it counts.
engine::Slider& ProgressBar(GameObject& stand);

Stand& MakeStand(GameObject* parent, const std::string& name, vec3 local, float yawDegrees);

// Queue slot markers: small discs on the ground, front first.
std::vector<engine::Transform*> Markers(GameObject* parent, const std::vector<vec3>& points);

ParkSprites RegisterSprites();

ObjectTemplate FloatingGoldText();

// A one-shot burst of particles that removes its object when it has played.
ObjectTemplate ParticleBurst(const std::string& name, engine::ParticleStyle style, float emitSeconds, int count,
                             float lifetime, int mostParticles);

ObjectTemplate EndOfPathPuff();

ObjectTemplate GuestTemplate(const ParkSprites& sprites);

}  // namespace game::park_layout
