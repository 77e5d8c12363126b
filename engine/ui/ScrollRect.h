#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"

namespace engine {

class RectTransform;

// A scroll view: its content (a child of the viewport) is dragged inside the viewport, keeps
// gliding after the finger lifts, and stays within (or springs back inside) the viewport.
// Time-based movement uses real time, so a paused game still scrolls.
class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
public:
    enum class MovementType {
        Unrestricted,  // the content can be dragged anywhere
        Elastic,       // it can be pulled past the edges and springs back
        Clamped,       // it stops at the edges
    };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;  // null: the scroll view's own rectangle
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;         // s to spring back
    bool inertia = true;
    float decelerationRate = 0.135f;  // fraction of the glide speed kept after one second
    float scrollSensitivity = 120.0f;  // canvas units the content moves per wheel step
    // Raised with normalizedPosition whenever the content or the view moved or resized.
    Event<ScrollRect, glm::vec2> onValueChanged;

    // Where the view is over the content: (0, 0) bottom-left, (1, 1) top-right.
    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float position);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float position);

    glm::vec2 velocity() const { return velocity_; }  // canvas units per second
    void StopMovement() { velocity_ = glm::vec2(0.0f); }
    bool isDragging() const { return dragging_; }

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    // Wheel up shows what lies above; the content stops at its edges (no spring on a wheel).
    void OnScroll(PointerEventData& eventData) override;

private:
    RectTransform& viewRect();
    void UpdateBounds();
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(float value, int axis);

    bool dragging_ = false;
    glm::vec2 pointerStartLocal_{0.0f};
    glm::vec2 contentStartPosition_{0.0f};
    glm::vec2 velocity_{0.0f};
    Rect viewBounds_;     // the viewport in its own space
    Rect contentBounds_;  // the content in viewport space, at least as large as the view
    bool havePrev_ = false;  // the first look only records, so creating a view raises nothing
    glm::vec2 prevPosition_{0.0f};
    Rect prevViewBounds_;
    Rect prevContentBounds_;
};

}  // namespace engine
