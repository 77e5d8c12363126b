/*
 * Turns touches, the mouse wheel, keys and zone requests into movement of the rig and zoom of the
 * virtual camera's lens. The frame update runs click effect, finger drag, zone tracking and zoom
 * in that order, and these steps talk through flags: the drag sets dragAndMoveActive and
 * isDraging, which hold back the zone glide and the click effect. ChangeZone only raises flags;
 * RecenterCamera does the gliding over the following frames. Awake claims the shared Instance,
 * then Start settles the zone list and places the rig.
 */
#include "game/camera/CameraSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/EventSystem.h"
#include "game/hud/UIManager.h"

namespace game {
namespace {

using engine::Input;
using engine::KeyCode;
using engine::Time;
using engine::TouchPhase;

// A widget on the "UI" layer is under the pointer.
bool PointerOverUIElement() {
    // Without a current event system nothing counts as covered, so input goes through to the park.
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverUIElement();
}

// Any widget at all is under the pointer.
bool PointerOverAnyUI() {
    engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject();
}

// The primary pointer lifted this frame: the left mouse button, or the first finger (phones
// report a tap as a touch, not as a mouse button).
bool PrimaryPointerReleased() {
    if (Input::GetMouseButtonUp(0)) return true;
    if (Input::touchCount() == 0) return false;
    const TouchPhase phase = Input::GetTouch(0).phase;
    // A canceled touch is not a release, so losing a finger to the system shows no click effect.
    return phase == TouchPhase::Ended;
}

// Share of the remaining distance to cover this frame: 0.02 s gives 0.2, so a gap of 10 shrinks to
// 8. The clamp to 1 makes frames of 0.1 s or longer land exactly on the target instead of
// overshooting it.
float EaseFraction() { return std::clamp(Time::deltaTime() * CameraSystem::kEaseRate, 0.0f, 1.0f); }

}  // namespace

void CameraSystem::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
    moveSpeed = 3.0f;
    curMoveSpeed = 3.0f;
    if (cvCam) followOffSet = cvCam->followOffset;
    // A start index outside the zone list falls back to zone 0.
    currentCenterIndex = startIdx >= 0 && startIdx < static_cast<int>(centerPosList.size()) ? startIdx : 0;
    if (useEdgeScrolling) engine::Log::Info("MOBILE NOT USED THIS");
}

void CameraSystem::Start() {
    // A rejected duplicate must not move its rig or switch the HUD.
    if (Instance != this) return;
    if (cvCam && cvCam->lens.orthographic && UIcam) UIcam->orthographicSize = cvCam->lens.orthographicSize;
    if (currentCenterPosList.empty()) {
        // The player level may have spoken before the scene listed the zones.
        if (amountOfCenterPos >= 0)
            SetAmountOfCenterPos(amountOfCenterPos);
        else
            currentCenterPosList = centerPosList;
    }
    // The reachable list can be shorter than centerPosList, so the index is checked again: start
    // zone 3 with two reachable zones leaves the rig where the scene put it.
    if (currentCenterIndex >= 0 && currentCenterIndex < static_cast<int>(currentCenterPosList.size()))
        transform().SetPosition(currentCenterPosList[static_cast<std::size_t>(currentCenterIndex)]);
    if (UIManager::Instance) UIManager::Instance->SwitchUI(currentCenterIndex);
}

void CameraSystem::OnDestroy() {
    // Only the owner clears the pointer; a duplicate being destroyed leaves the live instance in
    // place.
    if (Instance == this) Instance = nullptr;
}

void CameraSystem::Update() {
    if (Time::frameCount() <= static_cast<std::uint64_t>(kIgnoredFrames) || !allowMove) return;
    // Must run before HandleTouchDrag, which clears isDraging when the finger lifts. In the other
    // order the end of each drag would look like a tap and show an effect.
    AddClickVfx();
    if (useDragPan) HandleTouchDrag();
    RecenterCamera();
    HandleCameraZoom_FOV();
}

// --- operations ---

void CameraSystem::SetActiveCam(bool active) {
    if (UIcam) UIcam->gameObject().SetActive(active);
}

// The index is not checked here; RecenterCamera replaces one out of range with the nearest
// reachable zone. recenter reopens the tracking even when the rig is already centred,
// forceRecenter allows it to move the rig, and centerFound stops the nearest-zone search from
// overwriting the requested index.
void CameraSystem::ChangeZone(int index) {
    currentCenterIndex = index;
    recenter = true;
    forceRecenter = true;
    centerFound = true;
}

void CameraSystem::SetAmountOfCenterPos(int amount) {
    // The raw amount is kept because centerPosList may still be empty; Start then applies it
    // again.
    amountOfCenterPos = amount;
    // With four centres, an amount of 6 gives four zones and -1 gives none. Raising negatives to 0
    // comes before the cast, which would otherwise turn them into huge counts.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(amount, 0)), centerPosList.size());
    currentCenterPosList.assign(centerPosList.begin(), centerPosList.begin() + static_cast<std::ptrdiff_t>(count));
}

void CameraSystem::SetBoundary(glm::vec2 min, glm::vec3 max) {
    cameraBoundMin = min;
    // The z component of max is dropped; its y is the upper limit for world z.
    cameraBoundMax = {max.x, max.y};
}

void CameraSystem::UnlockMove(bool enable) { allowMove = enable; }

// --- drag ---

void CameraSystem::UpdateMapPlane() {
    // Without a map the previous plane stays in use.
    if (!MainMap) return;
    // The plane normalises the up direction and gives a plane nothing hits when it is degenerate.
    MapPlane = engine::Plane(MainMap->up(), MainMap->position());
}

glm::vec3 CameraSystem::PlanePosition(glm::vec2 screenPosition) const {
    if (!UIcam) return glm::vec3(0.0f);
    const engine::Ray ray = UIcam->ScreenPointToRay(screenPosition, engine::Screen::size());
    float enter = 0.0f;
    if (MapPlane.Raycast(ray, enter)) return ray.GetPoint(enter);
    return glm::vec3(0.0f);
}

glm::vec3 CameraSystem::PlanePositionDelta(const engine::Touch& touch) const {
    if (touch.phase != TouchPhase::Moved || !UIcam) return glm::vec3(0.0f);
    const glm::vec2 screen = engine::Screen::size();
    // The previous finger position is rebuilt from the touch's own delta, and both rays use the
    // camera as it stands now, so the rig's own movement does not enter the difference. A hit
    // point going from z 5 to z 4 yields +1.
    const engine::Ray before = UIcam->ScreenPointToRay(touch.position - touch.deltaPosition, screen);
    const engine::Ray now = UIcam->ScreenPointToRay(touch.position, screen);
    float enterBefore = 0.0f;
    float enterNow = 0.0f;
    if (MapPlane.Raycast(before, enterBefore) && MapPlane.Raycast(now, enterNow))
        return before.GetPoint(enterBefore) - now.GetPoint(enterNow);
    return glm::vec3(0.0f);
}

void CameraSystem::HandleTouchDrag() {
    if (!useTouch || Input::touchCount() != 1) return;
    const engine::Touch touch = Input::GetTouch(0);
    UpdateMapPlane();
    switch (touch.phase) {
        case TouchPhase::Began:
            // Leaving here keeps dragAndMoveActive false, so a finger that began on a widget moves
            // nothing later either.
            if (PointerOverUIElement()) return;
            dragAndMoveActive = true;
            lastMousePos = touch.position;
            startTime = Time::time();
            break;
        case TouchPhase::Moved:
            isDraging = true;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // A canceled finger (the app lost focus) ends the drag too, or the zone tracking
            // would wait for a drag that is over.
            dragAndMoveActive = false;
            isDraging = false;
            // Reopens RecenterCamera, which looks for the nearest zone in this same frame.
            isCentered = false;
            // A zone requested during the drag keeps its index; otherwise the nearest zone must be
            // searched anew.
            if (!recenter) centerFound = false;
            break;
        case TouchPhase::Stationary:
            break;
    }
    if (!dragAndMoveActive) return;
    const glm::vec3 delta = PlanePositionDelta(touch);
    const float z = transform().position().z;
    // With a lower bound of -20 and the rig at z -20, a step of -0.5 is dropped while +0.5 passes,
    // so the rig can always be dragged back inside.
    float zStep = delta.z;
    // Only steps further outwards are refused, so a step may cross a bound once.
    if ((delta.z <= 0.0f && z <= cameraBoundMin.y) || (delta.z >= 0.0f && z >= cameraBoundMax.y)) zStep = 0.0f;
    transform().Translate({0.0f, delta.y, zStep});
}

// --- zones ---

void CameraSystem::RecenterCamera() {
    // Once centred, tracking rests until a drag ends or ChangeZone asks for a glide. A glide
    // requested during a drag waits for the finger to lift.
    if (currentCenterPosList.empty() || dragAndMoveActive || (isCentered && !recenter)) return;
    const int count = static_cast<int>(currentCenterPosList.size());
    // A zone past the reachable ones (asked for before the level allowed it) is searched like
    // any other: the nearest reachable zone is taken instead.
    if (currentCenterIndex < 0 || currentCenterIndex >= count) centerFound = false;
    const glm::vec3 position = transform().position();
    if (!centerFound) {
        float best = 99999.0f;
        for (int i = 0; i < count; ++i) {
            const float distance = glm::distance(position, currentCenterPosList[static_cast<std::size_t>(i)]);
            // The strict comparison lets the lower index win a tie. With centres 12 and 18 away,
            // the first is taken.
            if (distance < best) {
                best = distance;
                currentCenterIndex = i;
            }
        }
        // Keeps the result, so the search runs once after a drag rather than every frame.
        centerFound = true;
    }
    if (UIManager::Instance) UIManager::Instance->SwitchUI(currentCenterIndex);
    const glm::vec3 centre = currentCenterPosList[static_cast<std::size_t>(currentCenterIndex)];
    // After a plain drag forceRecenter is false: the HUD learns the nearest zone but the rig stays
    // where the finger left it.
    if (forceRecenter) transform().SetPosition(position + (centre - position) * EaseFraction());
    // The position is read again after the step, so arrival counts in the same frame. The rig is
    // not snapped to the centre; it may rest up to kCenteredDistance away.
    if (glm::distance(transform().position(), centre) < kCenteredDistance) {
        isCentered = true;
        centerFound = false;
        recenter = false;
        forceRecenter = false;
    }
}

// --- zoom ---

void CameraSystem::HandleCameraZoom_FOV() {
    if (useTouch) {
        // With touch input the lens eases only in frames with exactly two fingers and no widget
        // under the pointer; other frames leave before the easing below.
        if (Input::touchCount() != 2 || PointerOverAnyUI()) return;
        const engine::Touch first = Input::GetTouch(0);
        const engine::Touch second = Input::GetTouch(1);
        const float now = glm::distance(first.position, second.position);
        const float before =
            glm::distance(first.position - first.deltaPosition, second.position - second.deltaPosition);
        // Spreading the fingers by 50 pixels changes the target by -1, which narrows the view and
        // zooms in.
        targetFieldOfView += (now - before) * kPinchFactor;
    } else {
        const float wheel = Input::mouseScrollDelta().y;
        // Each frame with wheel movement counts as one unit, however far the wheel turned.
        if (wheel > 0.0f) targetFieldOfView -= 1.0f;
        if (wheel < 0.0f) targetFieldOfView += 1.0f;
    }
    // The initial target of 10 lies below the default minimum of 15, so the first pass raises it
    // to 15. fovMin must not exceed fovMax, as std::clamp requires.
    targetFieldOfView = std::clamp(targetFieldOfView, fovMin, fovMax);
    if (!cvCam) return;
    engine::LensSettings& lens = cvCam->lens;
    const float fraction = EaseFraction();
    if (lens.orthographic) {
        lens.orthographicSize += (targetFieldOfView - lens.orthographicSize) * fraction;
        // The rendering camera gets the same size, so touch rays match the zoomed picture.
        if (UIcam) UIcam->orthographicSize = lens.orthographicSize;
    } else {
        lens.fieldOfView += (targetFieldOfView - lens.fieldOfView) * fraction;
    }
}

// --- click effect ---

void CameraSystem::AddClickVfx() {
    if (!cursorVfx || !canvas || !PrimaryPointerReleased() || isDraging || PointerOverUIElement()) return;
    engine::GameObject& effect = *cursorVfx.Instantiate(&canvas->gameObject());
    const glm::vec2 pointer = Input::mousePosition();
    effect.transform().SetPosition({pointer.x, pointer.y, 0.0f});
    if (auto* skeleton = effect.GetComponentInChildren<engine::SkeletonGraphic>(true))
        skeleton->SetAnimation(0, "animation", false);
    effect.SetActive(true);
    // The delayed callback captures this reference by value, because the local one ends with this
    // call, and tests it before destroying the effect.
    engine::Ref<engine::GameObject> shown(&effect);
    Invoke("RemoveClickVfx", kClickEffectSeconds, [shown] {
        if (shown) engine::GameObject::Destroy(shown.get());
    });
}

// --- desktop handlers ---

void CameraSystem::MoveByInputDir() {
    // Input z runs along the rig's forward and x along its right, so the keys follow the rig's
    // rotation.
    const glm::vec3 moveDir = transform().forward() * inputDir.z + transform().right() * inputDir.x;
    transform().Translate(moveDir * kDesktopMoveSpeed * Time::deltaTime());
}

void CameraSystem::HandleMovement() {
    // Starting from zero stops the rig when no key is held. Of two opposite keys the later test
    // wins: S over W, D over A.
    inputDir = glm::vec3(0.0f);
    if (Input::GetKey(KeyCode::W)) inputDir.z = 1.0f;
    if (Input::GetKey(KeyCode::S)) inputDir.z = -1.0f;
    if (Input::GetKey(KeyCode::A)) inputDir.x = -1.0f;
    if (Input::GetKey(KeyCode::D)) inputDir.x = 1.0f;
    MoveByInputDir();
}

void CameraSystem::HandleMovementEdgeScrolling() {
    inputDir = glm::vec3(0.0f);
    const glm::vec2 pointer = Input::mousePosition();
    const glm::vec2 screen = engine::Screen::size();
    if (pointer.x < kEdgeScrollPixels) inputDir.x = -1.0f;
    // On a screen 1000 pixels wide, a pointer beyond x 980 moves the rig right.
    if (pointer.x > screen.x - kEdgeScrollPixels) inputDir.x = 1.0f;
    if (pointer.y < kEdgeScrollPixels) inputDir.z = -1.0f;
    if (pointer.y > screen.y - kEdgeScrollPixels) inputDir.z = 1.0f;
    MoveByInputDir();
}

void CameraSystem::HandleMovementDragPan() {
    glm::vec2 amount{0.0f};
    bool dragging = false;
    // A single finger off the widgets takes precedence over the right mouse button.
    if (Input::touchCount() == 1 && !PointerOverAnyUI()) {
        amount = Input::GetTouch(0).deltaPosition * -1.5f * Time::deltaTime();
        dragging = true;
    } else if (Input::GetMouseButton(1)) {
        amount = Input::mousePositionDelta() * -20.0f * Time::deltaTime();
        dragging = true;
    }
    if (!dragging) return;
    rawInput = amount;
    glm::vec3 position = transform().position();
    position += (transform().forward() * amount.y + transform().right() * amount.x) * 10.0f * Time::deltaTime();
    // The resulting position is clamped, not the step as in HandleTouchDrag, so a pan cannot end
    // outside the bounds.
    position.x = std::clamp(position.x, cameraBoundMin.x, cameraBoundMax.x);
    position.z = std::clamp(position.z, cameraBoundMin.y, cameraBoundMax.y);
    transform().SetPosition(position);
}

void CameraSystem::HandleRotation() {
    float degrees = 0.0f;
    if (Input::GetKey(KeyCode::Q)) degrees = kRotationSpeed;
    if (Input::GetKey(KeyCode::E)) degrees = -kRotationSpeed;
    if (degrees == 0.0f) return;
    const glm::quat turn = glm::angleAxis(glm::radians(degrees * Time::deltaTime()), glm::vec3(0.0f, 1.0f, 0.0f));
    // Multiplying the turn from the left rotates about the world's vertical axis, so a tilted rig
    // keeps its tilt.
    transform().SetRotation(turn * transform().rotation());
}

void CameraSystem::EaseFollowOffset() {
    if (!cvCam) return;
    cvCam->followOffset += (followOffSet - cvCam->followOffset) * EaseFraction();
}

void CameraSystem::HandleCameraZoom_MoveForward() {
    const float wheel = Input::mouseScrollDelta().y;
    const float length = glm::length(followOffSet);
    // A zero offset has no direction, and dividing by its length would give invalid numbers.
    if (length > 1e-5f) {
        const glm::vec3 direction = followOffSet / length;
        if (wheel > 0.0f) followOffSet -= direction;
        if (wheel < 0.0f) followOffSet += direction;
        const float clamped = std::clamp(glm::length(followOffSet), followOffsetMin, followOffsetMax);
        // Uses the direction from before the step, so the offset cannot flip to the opposite side.
        // At length 10 a step inwards gives 9, which the default minimum raises back to 10.
        followOffSet = direction * clamped;
    }
    EaseFollowOffset();
}

void CameraSystem::HandleCameraZoom_LowerY() {
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel > 0.0f) followOffSet.y -= 3.0f;
    if (wheel < 0.0f) followOffSet.y += 3.0f;
    // Only the height changes, within the same limits as the offset length: 12 minus 3 gives 9,
    // raised to 10 by default.
    followOffSet.y = std::clamp(followOffSet.y, followOffsetMin, followOffsetMax);
    EaseFollowOffset();
}

void CameraSystem::ResetPos() { lastMousePos = Input::mousePosition(); }

}  // namespace game
