/*
 * Turns a frame's touches, mouse button and wheel into calls on widget handlers. BeginFrame
 * re-fits the canvases, runs touches, mouse and scroll, then cancels pointers whose input has
 * vanished. A pressed finger or mouse button has an entry in pointers_ until its release; taps and
 * the wheel use local event data. ProcessPress and ProcessRelease read pointerCurrentRaycast, so
 * UpdateRaycast has to run before them. Handlers may destroy widgets, which is why objects are
 * fetched again from the event data between calls.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/matrix.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayerMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// Leaves `out` untouched on false. The determinant follows the product of the axis scales: a
// uniform scale of 0.001 gives 1e-9 and passes, a zero on one axis fails.
bool Inverse(const glm::mat4& m, glm::mat4& out) {
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;  // scaled to nothing: cannot be hit
    out = glm::inverse(m);
    return true;
}

// Tests the upright box around the four corners, which is larger than a widget rotated by, say, 45
// degrees. It only rejects early; the touchRect test in local space decides.
bool CornersContain(const UiDrawItem& item, glm::vec2 p) {
    glm::vec2 lo(item.corners[0]), hi(item.corners[0]);
    for (int i = 1; i < 4; ++i) {
        lo = glm::min(lo, glm::vec2(item.corners[i]));
        hi = glm::max(hi, glm::vec2(item.corners[i]));
    }
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y;
}

RaycastResult ResultOf(const UiDrawItem& item, glm::vec2 screenPoint, glm::vec3 world, float distance) {
    RaycastResult r;
    r.gameObject = &item.graphic->gameObject();
    r.graphic = item.graphic;
    r.canvas = item.canvas;
    r.distance = distance;
    r.sortingOrder = item.sortingOrder;
    r.depth = item.depth;
    r.screenPosition = screenPoint;
    r.worldPosition = world;
    return r;
}

// "Popup/Close" matches an object named "Close" whose parent is named "Popup".
bool MatchesPath(const GameObject& object, const std::vector<std::string>& parts) {
    const GameObject* o = &object;
    // Compares from the last part upwards: for "Popup/Close" the object must be "Close", then its
    // parent "Popup". Running out of parents first is a mismatch.
    for (std::size_t i = parts.size(); i-- > 0;) {
        if (!o || o->name != parts[i]) return false;
        o = o->parent();
    }
    return true;
}

// A name without a slash gives one part, so the list is never empty; MatchesPath would accept
// every object for an empty one.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t slash = path.find('/', start);
        parts.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

}  // namespace

EventSystem* EventSystem::current() {
    Engine* engine = Engine::Current();
    return engine ? engine->GetSystem<EventSystem>() : nullptr;
}

// ---- raycasts ----

void EventSystem::RaycastAll(const PointerEventData& data, std::vector<RaycastResult>& results) {
    results.clear();
    drawList_.Build();
    const std::vector<UiDrawItem>& items = drawList_.items();
    const glm::vec2 p = data.position;
    glm::mat4 toLocal;

    // Screen canvases are above every world-space one and the list is in draw order.
    for (std::size_t i = items.size(); i-- > 0;) {
        const UiDrawItem& item = items[i];
        if (item.worldSpace || !item.raycastable) continue;
        if (item.clipped && !item.clipRect.Contains(p)) continue;
        // The corners are the drawn rectangle's: a touch margin reaches past them.
        if ((item.touchRect == item.rect && !CornersContain(item, p)) || !Inverse(item.localToWorld, toLocal)) continue;
        // A screen canvas's matrices map straight to screen pixels, so the point itself goes
        // through the inverse, with no ray.
        if (!item.touchRect.Contains(glm::vec2(toLocal * glm::vec4(p, 0.0f, 1.0f)))) continue;
        results.push_back(ResultOf(item, p, glm::vec3(p, 0.0f), 0.0f));
    }

    glm::vec3 origin, direction;
    if (!eventCamera.screenPointToRay || !eventCamera.screenPointToRay(p, origin, direction)) return;
    worldHits_.clear();
    for (const UiDrawItem& item : items) {
        if (!item.worldSpace || !item.raycastable || !Inverse(item.localToWorld, toLocal)) continue;
        if (item.ignoreReversed) {
            // The widget's local z axis in the world; w is 0, so its position does not count. With
            // a ray of (0, 0, 1) an unrotated widget gives 1 and is hit, one turned 180 degrees
            // about y gives -1 and is skipped.
            const glm::vec3 facing = glm::vec3(item.localToWorld * glm::vec4(0.0f, 0.0f, 1.0f, 0.0f));
            if (glm::dot(facing, direction) <= 0.0f) continue;
        }
        const glm::vec3 o(toLocal * glm::vec4(origin, 1.0f));
        const glm::vec3 d(toLocal * glm::vec4(direction, 0.0f));
        if (std::abs(d.z) < 1e-9f) continue;
        // Solves o.z + t * d.z = 0 for the widget's own plane z = 0: o.z = -10 and d.z = 2 give t
        // = 5. A negative t means the plane is behind the ray's origin.
        const float t = -o.z / d.z;
        if (t < 0.0f) continue;
        const glm::vec2 local(o + d * t);
        if (!item.touchRect.Contains(local)) continue;
        const glm::vec3 world(item.localToWorld * glm::vec4(local, 0.0f, 1.0f));
        worldHits_.push_back(ResultOf(item, p, world, glm::length(world - origin)));
    }
    // Sorting order outranks distance: order 2 at 8 units comes before order 1 at 3 units. Full
    // ties keep their draw list order, as the sort is stable.
    std::stable_sort(worldHits_.begin(), worldHits_.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.depth > b.depth;
    });
    results.insert(results.end(), worldHits_.begin(), worldHits_.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPoint) {
    PointerEventData data;
    data.position = screenPoint;
    std::vector<RaycastResult> results;
    RaycastAll(data, results);
    return results;
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(Input::mousePosition()); }

bool EventSystem::IsPointerOverGameObject(glm::vec2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

bool EventSystem::IsPointerOverUIElement() { return IsPointerOverUIElement(Input::mousePosition()); }

bool EventSystem::IsPointerOverUIElement(glm::vec2 screenPoint) {
    for (const RaycastResult& r : RaycastAll(screenPoint))
        if (r.gameObject && r.gameObject->layer == LayerMask::kUILayer) return true;
    return false;
}

// ---- pointer events ----

void EventSystem::UpdateRaycast(PointerEventData& data) {
    RaycastAll(data, scratch_);
    data.pointerCurrentRaycast = scratch_.empty() ? RaycastResult{} : scratch_.front();
    data.eventCamera = &eventCamera;
}

// The returned reference survives other pointers being added or removed, as std::map keeps its
// elements in place, but not the erasing of this id.
PointerEventData& EventSystem::FreshPointer(int pointerId, glm::vec2 position) {
    auto old = pointers_.find(pointerId);
    if (old != pointers_.end()) {
        // A press without a release (its end was lost): finish it before the new one.
        ProcessRelease(old->second, true);
        pointers_.erase(pointerId);
    }
    PointerEventData& data = pointers_[pointerId];
    data.pointerId = pointerId;
    data.position = position;
    return data;
}

// Chooses who owns the press and who owns a later drag, which may be different objects. When
// nothing takes OnPointerDown the nearest click handler becomes pointerPress, so a widget that
// handles only clicks still works.
void EventSystem::ProcessPress(PointerEventData& data) {
    data.eligibleForClick = true;
    data.delta = glm::vec2(0.0f);
    data.dragging = false;
    // Set before OnInitializePotentialDrag goes out at the end, so a handler can clear it for this
    // press without the reset undoing that.
    data.useDragThreshold = true;
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    data.clickCount = 1;
    data.clickTime = Time::unscaledTime();
    GameObject* hit = data.pointerCurrentRaycast.gameObject.get();
    data.rawPointerPress = hit;
    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, data, &IPointerDownHandler::OnPointerDown);
    // A press handler may have removed the widget; look again from what is left.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.rawPointerPress.get());
    data.pointerPress = press;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(data.rawPointerPress.get());
    data.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(drag, data,
                                                                &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::ProcessMove(PointerEventData& data) {
    GameObject* drag = data.pointerDrag.get();
    if (!drag) return;
    if (!data.dragging) {
        const glm::vec2 moved = data.position - data.pressPosition;
        const float threshold = static_cast<float>(pixelDragThreshold);
        // Measured from the press, not the last move, so slow movement adds up. With a threshold
        // of 10, a move of (6, 7) gives 85 against 100 and waits; (8, 6) gives 100 and starts the
        // drag.
        if (data.useDragThreshold && glm::dot(moved, moved) < threshold * threshold) return;
        ExecuteEvents::Execute<IBeginDragHandler>(drag, data, &IBeginDragHandler::OnBeginDrag);
        data.dragging = true;
    }
    GameObject* press = data.pointerPress.get();
    // When one object takes both press and drag, the press stays and its release may still click.
    // Otherwise clearing pointerPress below keeps ProcessRelease from sending a second
    // OnPointerUp.
    if (press && press != data.pointerDrag.get()) {
        // The drag takes the finger over: the pressed button lets go without a click.
        ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
        data.eligibleForClick = false;
        data.pointerPress.reset();
        data.rawPointerPress.reset();
    }
    ExecuteEvents::Execute<IDragHandler>(data.pointerDrag.get(), data, &IDragHandler::OnDrag);
}

// Sends OnPointerUp, then the click, then OnEndDrag, and clears the state. A canceled release
// skips only the click, so handlers can still leave their pressed or dragging state. A press held
// back while settling has no objects here, so nothing is called.
void EventSystem::ProcessRelease(PointerEventData& data, bool canceled) {
    GameObject* press = data.pointerPress.get();
    ExecuteEvents::Execute<IPointerUpHandler>(press, data, &IPointerUpHandler::OnPointerUp);
    // A click needs the nearest click handler under the release to be pointerPress itself. If a
    // child took OnPointerDown without handling clicks, `over` is an ancestor and no click
    // follows.
    GameObject* over = ExecuteEvents::GetEventHandler<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject.get());
    press = data.pointerPress.get();
    if (!canceled && press && press == over && data.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, data, &IPointerClickHandler::OnPointerClick);
    if (data.dragging && data.pointerDrag)
        ExecuteEvents::Execute<IEndDragHandler>(data.pointerDrag.get(), data, &IEndDragHandler::OnEndDrag);
    data.eligibleForClick = false;
    data.dragging = false;
    data.pointerPress.reset();
    data.rawPointerPress.reset();
    data.pointerDrag.reset();
}

void EventSystem::NoteHidden(Graphic& graphic) {
    // Only a screen canvas's widget covers the screen.
    const std::optional<Rect> r = graphic.rectTransform().GetScreenRect();
    if (!r) return;
    const glm::vec2 screen = Screen::size();
    // One pixel of slack per side: on a screen 1080 wide, xMin 1 and xMax 1079 still cover it,
    // xMin 2 does not.
    if (r->xMin() > 1.0f || r->yMin() > 1.0f || r->xMax() < screen.x - 1.0f || r->yMax() < screen.y - 1.0f) return;
    settleUntil_ = Time::unscaledTime() + popupSettleSeconds;
}

bool EventSystem::settling() const { return Time::unscaledTime() < settleUntil_; }

void EventSystem::ProcessTouches() {
    const std::vector<Touch> touches = Input::touches();
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            PointerEventData& data = FreshPointer(t.fingerId, t.position);
            // Held back: the pointer is followed to its release, but nothing takes it.
            if (settling()) continue;
            UpdateRaycast(data);
            ProcessPress(data);
            continue;
        }
        if (t.phase == TouchPhase::Stationary) continue;
        auto found = pointers_.find(t.fingerId);
        if (found == pointers_.end()) continue;
        PointerEventData& data = found->second;
        // A finger that moved and lifted in one frame gets its move first, so the last delta
        // reaches the drag handler before OnEndDrag.
        if (t.position != data.position) {
            data.delta = t.position - data.position;
            data.position = t.position;
            UpdateRaycast(data);
            ProcessMove(data);
        }
        if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            // Cast again even without movement: widgets may have moved or been hidden since the
            // last raycast, and the click depends on what is under the finger now.
            UpdateRaycast(data);
            ProcessRelease(data, t.phase == TouchPhase::Canceled);
            pointers_.erase(t.fingerId);
        }
    }
}

void EventSystem::ProcessMouse() {
    const glm::vec2 position = Input::mousePosition();
    if (Input::GetMouseButtonDown(0)) {
        PointerEventData& data = FreshPointer(kMousePointerId, position);
        if (settling()) return;
        UpdateRaycast(data);
        ProcessPress(data);
        return;
    }
    auto found = pointers_.find(kMousePointerId);
    if (found == pointers_.end()) return;
    PointerEventData& data = found->second;
    if (position != data.position) {
        data.delta = position - data.position;
        data.position = position;
        UpdateRaycast(data);
        ProcessMove(data);
    }
    if (Input::GetMouseButtonUp(0)) {
        UpdateRaycast(data);
        ProcessRelease(data, false);
        pointers_.erase(kMousePointerId);
    }
}

// Uses its own event data, so turning the wheel during a mouse drag leaves the drag's state alone.
// The settle time is not checked here.
void EventSystem::ProcessScroll() {
    const glm::vec2 wheel = Input::mouseScrollDelta();
    if (wheel == glm::vec2(0.0f)) return;
    PointerEventData data;
    data.pointerId = kMousePointerId;
    data.position = Input::mousePosition();
    data.scrollDelta = wheel;
    data.eventCamera = &eventCamera;
    UpdateRaycast(data);
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(data.pointerCurrentRaycast.gameObject.get(), data,
                                                    &IScrollHandler::OnScroll);
}

void EventSystem::BeginFrame() {
    // Scaler settings may have changed since the last frame (re-fitting runs no game code).
    for (Canvas* c : Canvas::allCanvases()) c->ApplyScreenLayout();
    ProcessTouches();
    if (!Input::mouseActsAsTouch()) ProcessMouse();
    ProcessScroll();

    // A pointer whose finger vanished without an end (input reset, mapping switched) is let go.
    std::vector<int> stale;
    // Ids are gathered first, because releasing calls handlers and erases entries, which must not
    // happen while iterating the map.
    for (const auto& [id, data] : pointers_) {
        bool alive = false;
        if (id == kMousePointerId) {
            alive = !Input::mouseActsAsTouch() && Input::GetMouseButton(0);
        } else {
            for (const Touch& t : Input::touches()) alive = alive || t.fingerId == id;
        }
        if (!alive) stale.push_back(id);
    }
    for (int id : stale) {
        auto found = pointers_.find(id);
        if (found == pointers_.end()) continue;
        ProcessRelease(found->second, true);
        pointers_.erase(id);
    }
}

// Drops the pointers without OnPointerUp or OnEndDrag calls, and ends a running settle time so it
// does not hold back presses in the next scene.
void EventSystem::OnSceneUnloaded() {
    pointers_.clear();
    settleUntil_ = -1.0;
}

const PointerEventData* EventSystem::GetPointer(int pointerId) const {
    auto found = pointers_.find(pointerId);
    return found == pointers_.end() ? nullptr : &found->second;
}

// ---- automation ----

GameObject* EventSystem::FindWidget(const std::string& name) {
    const std::vector<std::string> parts = SplitPath(name);
    drawList_.Build();
    const std::vector<UiDrawItem>& items = drawList_.items();
    // Starts at the top-most drawn item and climbs from each to its root canvas, so a container
    // that draws nothing is found through a drawn child.
    for (std::size_t i = items.size(); i-- > 0;) {
        for (GameObject* o = &items[i].graphic->gameObject(); o; o = o->parent()) {
            if (MatchesPath(*o, parts)) return o;
            if (o == &items[i].rootCanvas->gameObject()) break;
        }
    }
    return nullptr;
}

std::optional<glm::vec2> EventSystem::ScreenPointOf(const GameObject& widget) const {
    const RectTransform* rt = widget.GetComponent<RectTransform>();
    if (!rt) return std::nullopt;
    const glm::vec3 world(rt->GetLocalToWorld() * glm::vec4(rt->rect().center(), 0.0f, 1.0f));
    glm::vec2 screen;
    if (!RectTransformUtility::WorldToScreenPoint(*rt, world, &eventCamera, screen)) return std::nullopt;
    return screen;
}

bool EventSystem::Tap(const std::string& name) {
    GameObject* widget = FindWidget(name);
    if (!widget) {
        Log::Warning("EventSystem.Tap: no active widget named \"" + name + "\"");
        return false;
    }
    std::optional<glm::vec2> point = ScreenPointOf(*widget);
    if (!point) {
        Log::Warning("EventSystem.Tap: \"" + name + "\" cannot be placed on the screen");
        return false;
    }
    Ref<GameObject> target(widget);
    Ref<GameObject> hit(TapAt(*point));
    for (GameObject* o = hit.get(); o && target; o = o->parent())
        if (o == target.get()) return true;
    return false;
}

// No move is processed between press and release, so a tap cannot begin a drag. settling() is not
// consulted.
GameObject* EventSystem::TapAt(glm::vec2 screenPoint) {
    // Not kept with the fingers: a click handler may tap again.
    PointerEventData data;
    data.pointerId = kTapPointerId;
    data.position = screenPoint;
    UpdateRaycast(data);
    Ref<GameObject> hit = data.pointerCurrentRaycast.gameObject;
    ProcessPress(data);
    // OnPointerDown may have changed what lies under the point, and the release has to judge the
    // click by that.
    UpdateRaycast(data);
    ProcessRelease(data, false);
    return hit.get();
}

}  // namespace engine
