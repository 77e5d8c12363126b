#include "game/scenes/IntroScene.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/VideoPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Intro.h"

namespace game {
namespace {

using engine::GameObject;
using engine::MeshShape;

// Colours of the logo, linear RGBA.
constexpr glm::vec4 kGrass{0.36f, 0.66f, 0.32f, 1.0f};
constexpr glm::vec4 kWheelRed{0.86f, 0.24f, 0.22f, 1.0f};
constexpr glm::vec4 kSteel{0.75f, 0.77f, 0.80f, 1.0f};
constexpr glm::vec4 kGold{0.98f, 0.78f, 0.20f, 1.0f};
constexpr glm::vec4 kBoothBlue{0.22f, 0.45f, 0.82f, 1.0f};
constexpr glm::vec4 kCream{0.97f, 0.93f, 0.83f, 1.0f};

GameObject& Piece(const char* name, GameObject& parent, MeshShape shape, glm::vec4 colour, glm::vec3 position,
                  glm::vec3 scale, glm::vec3 eulerDegrees = glm::vec3(0.0f)) {
    GameObject& piece = GameObject::Create(name, &parent);
    piece.transform().localPosition = position;
    piece.transform().localScale = scale;
    piece.transform().localRotation = glm::quat(glm::radians(eulerDegrees));
    piece.AddComponent<engine::MeshRenderer>(shape, colour);
    return piece;
}

// The title card: a Ferris wheel between two ticket booths on a lawn, with a row of gold coins
// standing for the money the park makes. Everything fits the portrait view of the camera.
void BuildLogo(GameObject& logo) {
    Piece("Lawn", logo, MeshShape::Plane, kGrass, {0.0f, -2.0f, 0.0f}, {8.0f, 1.0f, 4.0f});
    // The wheel: a ring turned to face the camera, on two legs, with a hub.
    Piece("Wheel", logo, MeshShape::Torus, kWheelRed, {0.0f, 0.6f, 0.0f}, {2.6f, 0.3f, 2.6f}, {90.0f, 0.0f, 0.0f});
    Piece("Hub", logo, MeshShape::Cylinder, kSteel, {0.0f, 0.6f, 0.0f}, {0.35f, 0.3f, 0.35f}, {90.0f, 0.0f, 0.0f});
    Piece("LegLeft", logo, MeshShape::Box, kSteel, {-0.6f, -0.7f, 0.6f}, {0.15f, 2.8f, 0.15f}, {0.0f, 0.0f, -25.0f});
    Piece("LegRight", logo, MeshShape::Box, kSteel, {0.6f, -0.7f, 0.6f}, {0.15f, 2.8f, 0.15f}, {0.0f, 0.0f, 25.0f});
    for (int side = -1; side <= 1; side += 2) {
        const float x = 2.1f * static_cast<float>(side);
        Piece(side < 0 ? "BoothLeft" : "BoothRight", logo, MeshShape::Box, kCream, {x, -1.5f, 0.0f},
              {0.9f, 0.9f, 0.9f});
        Piece(side < 0 ? "RoofLeft" : "RoofRight", logo, MeshShape::Wedge, kBoothBlue, {x, -0.85f, 0.0f},
              {1.1f, 0.45f, 1.0f});
    }
    for (int i = 0; i < 5; ++i) {
        Piece("Coin", logo, MeshShape::Cylinder, kGold, {-1.2f + 0.6f * static_cast<float>(i), 2.6f, 0.0f},
              {0.45f, 0.1f, 0.45f}, {90.0f, 0.0f, 0.0f});
    }
}

// The game's name over the logo, in the upper third of the portrait screen.
void BuildTitle() {
    engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("TitleCanvas");
    engine::Text& title =
        engine::DefaultControls::CreateText("Title", &canvas.gameObject(), "Park Idle", 140, {900, 220});
    title.fontStyle = engine::FontStyle::Bold;
    title.color = engine::Color::FromBytes(120, 40, 30);
    title.raycastTarget = false;
    engine::RectTransform& rect = engine::RectTransform::Of(title.gameObject());
    rect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    rect.SetAnchoredPosition({0.0f, -300.0f});
}

}  // namespace

void BuildIntroScene(engine::Scene& scene) {
    (void)scene;  // objects are made in the active scene, which is this one while it builds

    GameObject& cameraObject = GameObject::Create("Main Camera");
    cameraObject.transform().localPosition = {0.0f, 0.2f, -12.0f};
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.fieldOfView = 45.0f;
    camera.backgroundColour = {0.99f, 0.85f, 0.55f, 1.0f};

    GameObject& sun = GameObject::Create("Sun");
    sun.transform().localRotation = glm::quat(glm::radians(glm::vec3(50.0f, -30.0f, 0.0f)));
    sun.AddComponent<engine::Light>();

    BuildLogo(GameObject::Create("Logo"));
    BuildTitle();

    GameObject& videoObject = GameObject::Create("Video Player");
    engine::VideoPlayer& video = videoObject.AddComponent<engine::VideoPlayer>();
    video.clip = kIntroClipName;
    video.length = kIntroClipSeconds;
    video.frameRate = 30.0;
    video.prepareTime = 0.2;
    video.playOnAwake = false;  // the intro prepares and plays it

    GameObject& introObject = GameObject::Create("Intro");
    Intro& intro = introObject.AddComponent<Intro>();
    intro.videoPlayer = &video;
}

}  // namespace game
