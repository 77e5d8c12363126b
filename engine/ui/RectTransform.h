#pragma once

#include <functional>
#include <optional>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class Canvas;
class ILayoutController;

// The rectangle of a widget, placed relative to its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0,0 its bottom-left, 1,1 its top-right);
// equal anchors pin the widget to one point, different anchors stretch it with the parent.
// `anchoredPosition` is where the pivot sits relative to the anchors (canvas units, y up), and
// `sizeDelta` is the size beyond the anchors' span (the plain size when the anchors are equal).
//
// The object's Transform carries the result: its localPosition is kept in step with the
// anchored position, and its localScale and localRotation scale and turn the rectangle about
// the pivot. Moving the Transform (a move tween, a world position) moves the widget, and the
// anchored position follows. Resizing a parent or the screen keeps every child's anchored
// position, so anchored children follow their anchors.
//
// Units: canvas units (the canvas's reference pixels) for widgets on screen canvases, metres
// before scaling for widgets on world-space canvases.
class RectTransform final : public Component {
public:
    // The object's RectTransform, added if it has none (widgets cannot live without one).
    static RectTransform& Of(GameObject& object);

    glm::vec2 anchorMin() const { return Settled().anchorMin_; }  // default (0.5, 0.5)
    glm::vec2 anchorMax() const { return Settled().anchorMax_; }  // default (0.5, 0.5)
    glm::vec2 pivot() const { return Settled().pivot_; }  // fraction of the own rectangle; default (0.5, 0.5)
    glm::vec2 sizeDelta() const { return Settled().sizeDelta_; }  // default (100, 100)
    glm::vec2 anchoredPosition() const;                 // starts at (0, 0)

    // Each setter keeps the anchored positions of this widget and of its children.
    void SetAnchorMin(glm::vec2 value);
    void SetAnchorMax(glm::vec2 value);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 value);
    void SetSizeDelta(glm::vec2 value);
    void SetAnchoredPosition(glm::vec2 value);
    // Sets sizeDelta so that the rectangle gets this size with the current anchors.
    void SetSize(glm::vec2 size);

    // The rectangle in its own space: the pivot is the origin.
    Rect rect() const;
    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRectTransform() const;
    // The top-most canvas this widget belongs to, or null.
    Canvas* rootCanvas() const;
    // Whether the widget is on a screen canvas (as opposed to a world-space one or none).
    bool onScreenCanvas() const;

    // Own space -> screen pixels (screen canvases) or world space (world-space canvases).
    glm::mat4 GetLocalToWorld() const;
    // Corners in the space of GetLocalToWorld: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(glm::vec3 (&corners)[4]) const;
    // The bounding rectangle in canvas units, origin at the root canvas's bottom-left corner,
    // for the current screen or for a given screen size (nothing is changed by asking).
    Rect GetCanvasRect() const;
    Rect GetCanvasRect(glm::vec2 screenSize) const;
    // The bounding rectangle in screen pixels (origin bottom-left, y up); nothing when the widget
    // is not on a screen canvas.
    std::optional<Rect> GetScreenRect() const;
    std::optional<Rect> GetScreenRect(glm::vec2 screenSize) const;

    // `controller` (a component of `owner`'s) will place this rectangle later: every read or
    // change of it asks the controller to do so first. Cleared by the controller once placed.
    void SetPendingLayout(Component& owner, ILayoutController& controller);
    void ClearPendingLayout();

    void Awake() override;

private:
    friend class Canvas;

    struct Placement {
        Rect current;       // own rectangle for the current screen
        Rect hypothetical;  // own rectangle for the asked screen size
        glm::mat4 toRoot;   // own space -> the layout root's space, for the asked screen size
        Rect rootRect;      // the layout root's rectangle for the asked screen size
        Canvas* root = nullptr;
    };
    Placement Place(const glm::vec2* screenSize) const;
    bool IsLayoutRoot() const;
    glm::vec2 AnchorReference(const Rect& parentRect) const;
    // Runs `change` and puts this widget and its children back at their anchored positions.
    void ChangeKeepingLayout(const std::function<void()>& change);
    void PlaceAt(glm::vec2 anchored);

    // This rectangle with the placement it is owed done.
    const RectTransform& Settled() const {
        if (pending_) PlacePending();
        return *this;
    }
    void PlacePending() const;

    mutable ILayoutController* pending_ = nullptr;
    mutable Ref<Component> pendingOwner_;
    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
