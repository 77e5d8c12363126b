#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/ui/EventCamera.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class GameObject;
class Graphic;

// Turns touches into widget events. At the start of every frame it raycasts each finger that
// went down, moved or lifted against the widgets (top-most first) and delivers:
//   press    OnPointerDown to the nearest handler at or above the top-most widget hit;
//   drag     after the finger moved `pixelDragThreshold` pixels (at once for sliders),
//            OnBeginDrag / OnDrag / OnEndDrag to the nearest drag handler (scroll views,
//            sliders); a drag taken by another object than the pressed one cancels the press;
//   release  OnPointerUp to the pressed object, then OnPointerClick when the finger lifts over
//            the same object it went down on and no drag took it over. A canceled touch
//            never clicks.
// A popup that hides by itself (its full-screen backdrop goes away) while the player's finger is
// on its way to it must not hand that press to what was under it: for `popupSettleSeconds` of
// real time after such a backdrop hides, a finger or mouse press goes to no widget at all (its
// release neither). Scripted taps (Tap, TapAt) are not held back.
// Only the top-most widget is considered, so a widget on top swallows the press even when
// nothing on it handles it. Widgets are hit when they are active, raycastTarget, inside any
// RectMask2D/Mask above them, not under a CanvasGroup that blocks raycasts, and on a root
// canvas with a GraphicRaycaster (world-space canvases also need `eventCamera`).
//
// With Input's mouse-as-finger mapping (the default) the mouse arrives as finger 0; without it
// the left mouse button is pointer -1.
// Add it after InputSystem: engine.AddSystem<EventSystem>(EventSystem::kOrder).
class EventSystem final : public EngineSystem {
public:
    static constexpr int kOrder = -900;
    static constexpr int kMousePointerId = -1;
    static constexpr int kTapPointerId = -100;  // Tap() and TapAt(), apart from real fingers

    EventSystem() = default;
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    // The running engine's event system, or null.
    static EventSystem* current();

    int pixelDragThreshold = 10;  // screen pixels a finger moves before a drag starts
    double popupSettleSeconds = 0.6;  // s of real time a press is held back after a popup hides
    EventCamera eventCamera;      // set by the camera owner, for world-space canvases

    void BeginFrame() override;
    void OnSceneUnloaded() override;

    // Every widget under `data.position`, top-most first.
    void RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results);
    std::vector<RaycastResult> RaycastAll(glm::vec2 screenPoint);
    // Whether any widget is under the point (the mouse position when not given).
    bool IsPointerOverGameObject();
    bool IsPointerOverGameObject(glm::vec2 screenPoint);
    // Whether a widget on the layer named "UI" is under the point.
    bool IsPointerOverUIElement();
    bool IsPointerOverUIElement(glm::vec2 screenPoint);

    // A raycast target was hidden; one that covered the screen (a popup's backdrop) starts the
    // settle time. Called by Graphic.
    void NoteHidden(Graphic& graphic);
    // Presses are held back now (a popup has just hidden).
    bool settling() const;

    // The state of a finger between its press and its release, or null.
    const PointerEventData* GetPointer(int pointerId) const;

    // ---- automation (tests, the simulator's script) ----
    // The top-most active widget named `name` ("Close", or a path end "ShopPopup/Close").
    GameObject* FindWidget(const std::string& name);
    // The screen point at the centre of the object's rectangle.
    std::optional<glm::vec2> ScreenPointOf(const GameObject& widget) const;
    // Presses and releases at the centre of the named widget through the real event path (in
    // the current frame). True when the press landed on that widget or inside it; a widget on
    // top takes the tap instead, as it would a finger's.
    bool Tap(const std::string& name);
    // Presses and releases at a screen point; returns the widget that was hit, or null.
    GameObject* TapAt(glm::vec2 screenPoint);

private:
    PointerEventData& FreshPointer(int pointerId, glm::vec2 position);
    void UpdateRaycast(PointerEventData& data);
    void ProcessPress(PointerEventData& data);
    void ProcessMove(PointerEventData& data);
    void ProcessRelease(PointerEventData& data, bool canceled);
    void ProcessTouches();
    void ProcessMouse();
    void ProcessScroll();  // the wheel goes to the scroll view under the pointer

    std::map<int, PointerEventData> pointers_;
    double settleUntil_ = -1.0;  // unscaled time until which presses reach no widget
    UiDrawList drawList_;
    std::vector<RaycastResult> scratch_;
    std::vector<RaycastResult> worldHits_;
};

}  // namespace engine
