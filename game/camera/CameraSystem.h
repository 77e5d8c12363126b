#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Touch.h"
#include "engine/render/Plane.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

// The park camera rig: one-finger drag along the park (its zones lie along world z), pinch
// zoom of the virtual camera's lens, a click effect on taps, and the zones: it reports the
// zone nearest to the rig to the HUD and glides to a zone's centre when the navigation bar
// asks. The player level sets how many zones are reachable and how far the view may slide.
// One per scene, reached through `Instance`.
//
// Sits on the rig object that the virtual camera follows. The scene sets the links and lists
// below before the rig object is first active (build it inactive, then activate it): the
// component reads them when it wakes.
class CameraSystem : public engine::Component {
public:
    // Builds one click effect under the given parent and returns it.

    static inline CameraSystem* Instance = nullptr;

    // --- scene links ---
    engine::Ref<engine::VirtualCamera> cvCam;  // its lens is zoomed and its follow offset read
    engine::Ref<engine::Camera> UIcam;         // renders the park; touch rays are cast from it
    engine::Transform* MainMap = nullptr;      // the park's ground: its up and position give the drag plane
    engine::Plane MapPlane;                    // the drag plane, recomputed at every drag step

    bool useTouch = true;           // touches (phones) rather than the mouse wheel for zooming
    bool useEdgeScrolling = false;  // not used on phones; only logs when created
    bool useDragPan = true;         // one-finger dragging

    ObjectTemplate cursorVfx;                // click effect (a skeletal animation); none: no effects
    engine::Transform* canvas = nullptr;     // screen canvas that receives the click effects

    // --- zoom and bounds ---
    float fovMin = 15.0f;  // lens value limits: degrees of field of view, or orthographic size
    float fovMax = 50.0f;
    float followOffsetMin = 10.0f;  // metres, limits of the follow-offset zoom handlers
    float followOffsetMax = 40.0f;
    glm::vec2 cameraBoundMin{-20.0f, -20.0f};  // pan limits: x limits world x, y limits world z
    glm::vec2 cameraBoundMax{20.0f, 20.0f};

    // --- zones ---
    std::vector<glm::vec3> centerPosList;         // zone centres: 0 gate, 1 Japan, 2 China, 3 Mexico
    int startIdx = 0;                              // zone shown at start
    std::vector<glm::vec3> currentCenterPosList;  // the reachable zone centres
    int amountOfCenterPos = -1;                    // zones the player level makes reachable; -1: not told yet
    int currentCenterIndex = 0;                    // the current zone; read by the navigation bar

    // --- state ---
    bool dragAndMoveActive = false;  // a finger is down and dragging applies
    bool isDraging = false;          // the finger has moved since it went down
    bool recenter = false;           // a zone change asked for the glide to the zone centre
    bool forceRecenter = false;
    bool centerFound = false;        // currentCenterIndex is settled; no nearest-zone search
    bool isCentered = false;         // the rig is within kCenteredDistance of the zone centre
    glm::vec2 lastMousePos{0.0f};    // screen pixels where the finger went down
    float targetFieldOfView = 10.0f;  // the lens value the zoom eases towards
    glm::vec3 followOffSet{0.0f};    // copy of the virtual camera's follow offset, taken when created
    bool allowMove = false;          // master switch of all per-frame handling

    // Kept for the desktop handlers and the scene; the frame update does not read them.
    float moveSpeed = 10.0f;     // set to 3 when created
    float curMoveSpeed = 0.0f;   // set to 3 when created
    double startTime = 0.0;      // s of game time when the last drag began
    bool flickActive = false;
    glm::vec3 inputDir{0.0f};
    glm::vec2 rawInput{0.0f};

    static constexpr int kIgnoredFrames = 7;            // the first frames of the application ignore input
    static constexpr float kCenteredDistance = 0.1f;    // metres
    static constexpr float kEaseRate = 10.0f;           // per second, for the glide and the zoom
    static constexpr float kPinchFactor = -0.02f;       // lens change per pixel of finger spread
    static constexpr float kDesktopMoveSpeed = 20.0f;   // metres per second, keys and edge scrolling
    static constexpr float kEdgeScrollPixels = 20.0f;
    static constexpr float kRotationSpeed = 50.0f;      // degrees per second
    static constexpr float kClickEffectSeconds = 1.0f;  // s of game time a click effect stays

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows or hides the rendering camera's object (hidden while a rewarded ad plays).
    void SetActiveCam(bool active);
    // Glides to the centre of zone `index`.
    void ChangeZone(int index);
    // The first `amount` zones become reachable.
    void SetAmountOfCenterPos(int amount);
    void SetBoundary(glm::vec2 min, glm::vec3 max);
    void UnlockMove(bool enable);

    // What one moved touch drags the drag plane by: previous hit point minus current one, so
    // the park follows the finger; zero when either ray misses or in any other phase.
    glm::vec3 PlanePositionDelta(const engine::Touch& touch) const;
    // The point of the drag plane under the screen point; zero when the ray misses it.
    glm::vec3 PlanePosition(glm::vec2 screenPosition) const;

    // The steps of the frame update, in their order.
    void AddClickVfx();
    void HandleTouchDrag();
    void RecenterCamera();
    void HandleCameraZoom_FOV();

    // Desktop handlers, for scenes and tools that want them; the frame update does not call them.
    void HandleMovement();
    void HandleMovementEdgeScrolling();
    void HandleMovementDragPan();
    void HandleRotation();
    void HandleCameraZoom_MoveForward();
    void HandleCameraZoom_LowerY();
    void ResetPos();

private:
    void UpdateMapPlane();
    void MoveByInputDir();
    void EaseFollowOffset();
};

}  // namespace game
