#include "game/scenes/CameraLayout.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "game/camera/CameraSystem.h"
#include "game/scenes/ParkScene.h"

namespace game {
namespace {

using engine::GameObject;

// The view looks from the gate's side (+z) down the park, so the gate is at the bottom of the
// screen and the areas further up.
constexpr glm::vec3 kFollowOffset{0.0f, 22.0f, 18.0f};  // metres from the rig to the camera
constexpr float kFieldOfView = 40.0f;                     // degrees; within the zoom limits
constexpr int kClickEffectOrder = 60;                     // above the HUD, below the ad overlay
constexpr float kClickEffectSeconds = 0.6f;               // length of the burst animation

// One click burst: a small ring that the skeletal player animates once.
GameObject& BuildClickEffect(GameObject& parent) {
    GameObject& effect = engine::DefaultControls::CreateUiObject("ClickEffect", &parent, {120.0f, 120.0f});
    effect.SetActive(false);
    engine::Image& ring = effect.AddComponent<engine::Image>();
    ring.color = engine::Color(1.0f, 1.0f, 1.0f, 0.8f);
    ring.raycastTarget = false;
    effect.AddComponent<engine::SkeletonGraphic>(
            std::vector<engine::SkeletonAnimation>{{"animation", kClickEffectSeconds}})
        .style = engine::SkeletonStyle::TapRipple;
    return effect;
}

// World-space widgets (speech bubbles, progress bars) are touched through the park camera.
void ConnectEventCamera(engine::Camera& camera) {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return;
    engine::Ref<engine::Camera> view(&camera);
    events->eventCamera.screenPointToRay = [view](glm::vec2 point, glm::vec3& origin, glm::vec3& direction) {
        if (!view || !view->gameObject().activeInHierarchy()) return false;
        const engine::Ray ray = view->ScreenPointToRay(point, engine::Screen::size());
        origin = ray.origin;
        direction = ray.direction;
        return true;
    };
    events->eventCamera.worldToScreenPoint = [view](glm::vec3 world, glm::vec2& point) {
        if (!view || !view->gameObject().activeInHierarchy()) return false;
        const glm::vec3 screen = view->WorldToScreenPoint(world, engine::Screen::size());
        if (screen.z <= 0.0f) return false;
        point = {screen.x, screen.y};
        return true;
    };
}

}  // namespace

void BuildCameraLayout(ParkSceneRefs& refs) {
    CameraRefs& out = refs.camera;
    GameObject& root = GameObject::Create("CameraRoot");

    // The park's own ground is the drag plane when the park is built; zones follow its layout.
    if (refs.park.ground) {
        out.mainMap = refs.park.ground;
    } else {
        GameObject& map = GameObject::Create("MainMap", &root);  // the ground, y = 0, facing up
        out.mainMap = &map.transform();
    }
    std::vector<glm::vec3> zones(kZoneCenters.begin(), kZoneCenters.end());
    if (refs.park.zoneCentres.size() >= zones.size()) zones = refs.park.zoneCentres;

    // One sun for the scene: the park lights itself when it is built.
    if (!engine::Light::sun) {
        GameObject& sunObject = GameObject::Create("Directional Light", &root);
        sunObject.transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
        out.sun = &sunObject.AddComponent<engine::Light>();
    } else {
        out.sun = engine::Light::sun;
    }

    GameObject& view = GameObject::Create("Main Camera", &root);
    out.mainCamera = &view.AddComponent<engine::Camera>();
    out.mainCamera->fieldOfView = kFieldOfView;
    ConnectEventCamera(*out.mainCamera);

    engine::Canvas& effects = engine::DefaultControls::CreateCanvas("ClickEffectCanvas", kClickEffectOrder);
    out.clickEffectCanvas = &effects.gameObject();

    // The rig is set up inactive: the camera system reads its links when it wakes.
    GameObject& rig = GameObject::Create("CameraRig", &root);
    rig.SetActive(false);
    rig.transform().SetPosition(zones[0]);

    GameObject& shot = GameObject::Create("CM vcam", &root);
    engine::VirtualCamera& virtualCamera = shot.AddComponent<engine::VirtualCamera>();
    virtualCamera.follow = &rig;
    virtualCamera.followOffset = kFollowOffset;
    virtualCamera.lens.fieldOfView = kFieldOfView;
    virtualCamera.camera = out.mainCamera;
    virtualCamera.Apply();
    out.virtualCamera = &virtualCamera;

    CameraSystem& system = rig.AddComponent<CameraSystem>();
    system.cvCam = &virtualCamera;
    system.UIcam = out.mainCamera;
    system.MainMap = out.mainMap;
    system.useTouch = true;
    // The zoom eases from the lens the park opens with, not from the default target (which
    // lies past the closest zoom and made the first pinch snap all the way in).
    system.targetFieldOfView = kFieldOfView;
    system.useEdgeScrolling = false;
    system.useDragPan = true;
    system.cursorVfx = ObjectTemplate([](GameObject* parent) -> GameObject& { return BuildClickEffect(*parent); });
    system.canvas = &effects.transform();
    system.centerPosList = zones;
    system.startIdx = 0;
    // Below level 20 until the player level says otherwise.
    system.cameraBoundMin = {-9.0f, -2.5f};
    system.cameraBoundMax = {5.0f, 20.0f};
    rig.SetActive(true);
    out.rig = &rig;
    out.cameraSystem = &system;
}

}  // namespace game
