/*
 * Turns anchors, pivot and sizeDelta into rectangles and matrices by walking up the parents to the
 * layout root. Only the Transform's localPosition is stored; the anchored position is worked out
 * from it and the parent's rectangle. Changes to anchors, pivot or size therefore record the
 * anchored positions first and write them back afterwards through PlaceAt. Size and position reads
 * call Settled() first, so a controller that has put off its placement does it before the values
 * are used.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

namespace {

// Scales first, then rotates, then moves. The position is a parameter so that Place can pass one
// worked out for another screen size.
glm::mat4 LocalMatrix(const glm::vec3& position, const Transform& t) {
    return glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(t.localRotation.get()) *
           glm::scale(glm::mat4(1.0f), t.localScale.get());
}

// The pivot becomes the origin: size (200, 100) with pivot (0.5, 0) gives x from -100 to 100 and y
// from 0 to 100.
Rect RectOfSize(glm::vec2 size, glm::vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

// Null for a nested canvas too, which is then laid out like an ordinary widget.
Canvas* RootCanvasOn(const GameObject& object) {
    Canvas* c = object.GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// Stops at a child without a RectTransform: widgets below it have no parent rectangle, so they are
// layout roots that a change up here does not shift.
void CollectChildren(const GameObject& object, std::vector<RectTransform*>& out) {
    for (GameObject* kid : object.children()) {
        if (auto* rt = kid->GetComponent<RectTransform>()) {
            out.push_back(rt);
            CollectChildren(*kid, out);
        }
    }
}

}  // namespace

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return object.AddComponent<RectTransform>();
}

void RectTransform::Awake() {
    for (RectTransform* other : gameObject().GetComponents<RectTransform>()) {
        if (other != this) {
            Log::Warning("RectTransform: '" + gameObject().name + "' already has one; the second is removed");
            GameObject::Destroy(this);
            return;
        }
    }
    // A new widget starts at its anchors, unless its object was already moved.
    const glm::vec3& p = transform().localPosition;
    // Layout roots are skipped because their position is not measured from anchors. In a parent
    // 400 by 200 with its pivot at the bottom-left, a new widget with centred anchors gets
    // localPosition (200, 100).
    if (!IsLayoutRoot() && p.x == 0.0f && p.y == 0.0f) PlaceAt(glm::vec2(0.0f));
}

void RectTransform::SetPendingLayout(Component& owner, ILayoutController& controller) {
    pending_ = &controller;
    pendingOwner_ = &owner;
}

void RectTransform::ClearPendingLayout() {
    pending_ = nullptr;
    pendingOwner_.reset();
}

// The marks are copied and cleared before the call, because the controller may read this same
// rectangle while placing it and would otherwise come back here without end. The controller is a
// plain pointer, so it is called only while its owner is alive.
void RectTransform::PlacePending() const {
    ILayoutController* controller = pending_;
    const bool alive = static_cast<bool>(pendingOwner_);
    pending_ = nullptr;
    pendingOwner_.reset();
    if (alive) controller->PlacePendingLayout();
}

RectTransform* RectTransform::parentRectTransform() const {
    GameObject* p = gameObject().parent();
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Goes on to the top after a match, so the last canvas found, the outermost, wins.
Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>()) found = c;
    return found;
}

bool RectTransform::onScreenCanvas() const {
    Canvas* c = rootCanvas();
    return c && c->renderMode == RenderMode::ScreenSpaceOverlay;
}

bool RectTransform::IsLayoutRoot() const { return !parentRectTransform() || RootCanvasOn(gameObject()); }

// The point the anchored position is measured from: the pivot's fraction of the anchors' span. For
// a parent rectangle (0, 0, 400, 200), anchors (0, 0) to (1, 0.5) and pivot (0.5, 0.5) it is (200,
// 50).
glm::vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.min() + (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_) * parentRect.size();
}

// Recurses to the layout root, then builds the results on the way back down. Two rectangles are
// carried along because stored positions belong to the current parent size, while the answer is
// for the asked one; with a null screenSize both are the same.
RectTransform::Placement RectTransform::Place(const glm::vec2* screenSize) const {
    Settled();
    Placement out;
    if (IsLayoutRoot()) {
        Canvas* canvas = RootCanvasOn(gameObject());
        if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            // Comes before sizeDelta_ is read below, so a size the canvas sets here already
            // counts.
            canvas->ApplyScreenLayout();
            out.root = canvas;
        } else if (canvas) {
            out.root = canvas;
        }
        out.current = RectOfSize(sizeDelta_, pivot_);
        out.hypothetical = out.current;
        if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay && screenSize)
            out.hypothetical = RectOfSize(canvas->RootSizeFor(*screenSize), pivot_);
        // The root's own position, scale and rotation are left out, which keeps the results in
        // canvas units.
        out.toRoot = glm::mat4(1.0f);
        out.rootRect = out.hypothetical;
        return out;
    }
    const RectTransform& parent = *parentRectTransform();
    Placement up = parent.Place(screenSize);
    const glm::vec2 span = anchorMax_ - anchorMin_;
    out.current = RectOfSize(span * up.current.size() + sizeDelta_, pivot_);
    out.hypothetical = RectOfSize(span * up.hypothetical.size() + sizeDelta_, pivot_);
    glm::vec3 position = transform().localPosition;
    if (screenSize) {
        // Takes the anchored position from the current parent and applies it to the asked one.
        // With the parent's pivot and the widget's anchors at x 0 and 1, localPosition.x 380 in a
        // width of 400 is -20 from the anchor, so a width of 600 gives 580.
        glm::vec2 anchored = glm::vec2(position) - AnchorReference(up.current);
        glm::vec2 moved = AnchorReference(up.hypothetical) + anchored;
        position.x = moved.x;
        position.y = moved.y;
    }
    out.toRoot = up.toRoot * LocalMatrix(position, transform());
    out.rootRect = up.rootRect;
    out.root = up.root;
    return out;
}

Rect RectTransform::rect() const {
    Settled();
    // Place(nullptr).current without the matrices, which the size does not need.
    if (IsLayoutRoot()) {
        Canvas* canvas = RootCanvasOn(gameObject());
        if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) canvas->ApplyScreenLayout();
        return RectOfSize(sizeDelta_, pivot_);
    }
    const Rect up = parentRectTransform()->rect();
    // Anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give a width of 380.
    return RectOfSize((anchorMax_ - anchorMin_) * up.size() + sizeDelta_, pivot_);
}

glm::vec2 RectTransform::anchoredPosition() const {
    Settled();
    const glm::vec2 local(transform().localPosition.get());
    if (IsLayoutRoot()) return local;
    return local - AnchorReference(parentRectTransform()->rect());
}

// The reverse of anchoredPosition(); z is kept, since anchors only govern x and y.
void RectTransform::PlaceAt(glm::vec2 anchored) {
    Settled();
    glm::vec2 at = anchored;
    if (!IsLayoutRoot()) at += AnchorReference(parentRectTransform()->rect());
    const glm::vec3& now = transform().localPosition;
    transform().localPosition = glm::vec3(at.x, at.y, now.z);
}

// A new size or pivot moves the rectangle's corners relative to its origin, and the children's
// anchors with them. Widening a centred-pivot widget from 100 to 200 moves a left-anchored child
// at anchored x 10 from local x -40 to -90.
void RectTransform::ChangeKeepingLayout(const std::function<void()>& change) {
    Settled();
    if (gameObject().childCount() == 0) {
        // A leaf (a bar's fill, a label): only its own place to keep.
        if (IsLayoutRoot()) {
            change();
            return;
        }
        const glm::vec2 anchored = anchoredPosition();
        change();
        PlaceAt(anchored);
        return;
    }
    std::vector<RectTransform*> widgets;
    if (!IsLayoutRoot()) widgets.push_back(this);
    CollectChildren(gameObject(), widgets);
    std::vector<glm::vec2> anchored;
    anchored.reserve(widgets.size());
    // All positions must be read before `change` runs, as they are computed from the values it
    // alters. The whole subtree is covered because stretched children pass a size change on to
    // their own.
    for (RectTransform* w : widgets) anchored.push_back(w->anchoredPosition());
    change();
    for (std::size_t i = 0; i < widgets.size(); ++i) widgets[i]->PlaceAt(anchored[i]);
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    ChangeKeepingLayout([&] { anchorMin_ = value; });
}

void RectTransform::SetAnchorMax(glm::vec2 value) {
    ChangeKeepingLayout([&] { anchorMax_ = value; });
}

// Both anchors change in one step, so the subtree is recorded and put back once.
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    ChangeKeepingLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(glm::vec2 value) {
    ChangeKeepingLayout([&] { pivot_ = value; });
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    ChangeKeepingLayout([&] { sizeDelta_ = value; });
}

// Solves rect() for sizeDelta: a width of 250 with anchors spanning half of a parent 400 wide
// needs 50. A layout root's size ignores its anchors, hence the zero parent size.
void RectTransform::SetSize(glm::vec2 size) {
    glm::vec2 parentSize = IsLayoutRoot() ? glm::vec2(0.0f) : parentRectTransform()->rect().size();
    SetSizeDelta(size - (anchorMax_ - anchorMin_) * parentSize);
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) { PlaceAt(value); }

glm::mat4 RectTransform::GetLocalToWorld() const {
    glm::mat4 m(1.0f);
    const RectTransform* rt = this;
    while (true) {
        rt->Settled();
        const GameObject& o = rt->gameObject();
        Canvas* canvas = RootCanvasOn(o);
        if (canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay) {
            // The canvas places itself on the screen; what lies above it does not move it.
            canvas->ApplyScreenLayout();
            return LocalMatrix(o.transform().localPosition, o.transform()) * m;
        }
        const RectTransform* parent = rt->parentRectTransform();
        // The walk ends at a world-space root canvas or a widget without a parent rectangle; the
        // full world matrix then brings in the objects above it.
        if (canvas || !parent) return o.transform().localToWorldMatrix() * m;
        m = LocalMatrix(o.transform().localPosition, o.transform()) * m;
        rt = parent;
    }
}

void RectTransform::GetWorldCorners(glm::vec3 (&corners)[4]) const {
    const Rect r = rect();
    const glm::mat4 m = GetLocalToWorld();
    const glm::vec2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    for (int i = 0; i < 4; ++i) corners[i] = glm::vec3(m * glm::vec4(pts[i], 0.0f, 1.0f));
}

Rect RectTransform::GetCanvasRect(glm::vec2 screenSize) const {
    Placement p = Place(&screenSize);
    Rect bounds = Rect::TransformedBounds(p.toRoot, p.hypothetical);
    // Moves the origin from the root's pivot to its bottom-left corner: in a root 800 wide with a
    // centred pivot rootRect.x is -400, so bounds at x -400 end up at 0.
    bounds.x -= p.rootRect.x;
    bounds.y -= p.rootRect.y;
    return bounds;
}

Rect RectTransform::GetCanvasRect() const { return GetCanvasRect(Screen::size()); }

std::optional<Rect> RectTransform::GetScreenRect(glm::vec2 screenSize) const {
    Canvas* canvas = rootCanvas();
    if (!canvas || canvas->renderMode != RenderMode::ScreenSpaceOverlay) return std::nullopt;
    Rect r = GetCanvasRect(screenSize);
    // The factor is for the asked screen, matching the rectangle above: at 1.5, a rectangle 100
    // wide at x 20 becomes 150 wide at x 30.
    const float s = canvas->ScaleFactorFor(screenSize);
    return Rect{r.x * s, r.y * s, r.width * s, r.height * s};
}

std::optional<Rect> RectTransform::GetScreenRect() const { return GetScreenRect(Screen::size()); }

}  // namespace engine
