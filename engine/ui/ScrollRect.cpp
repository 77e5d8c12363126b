/*
 * Scrolls a content rectangle inside a view by changing its anchored position. The input handlers
 * turn pointer movement into positions, while LateUpdate runs the spring and the glide, measures
 * the drag speed and raises the change event. Both rely on bounds measured in the view's own
 * space, which have to be refreshed by UpdateBounds before CalculateOffset reads them. Velocity
 * links the two halves: dragging builds it up frame by frame, and the glide after release uses it
 * up.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include <glm/matrix.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

namespace {

// A critically damped spring towards `target`; the standard smoothing step of game UIs.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // True when the step reached or passed the target from either side; pinning it there with zero
    // speed prevents overshoot.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        speed = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

// How far a pull past the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return overStretching;
    // The result approaches viewSize but stays below it. With a view of 400, a pull of 100 moves
    // the content about 48.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = glm::vec2(0.0f);
}

RectTransform& ScrollRect::viewRect() {
    if (RectTransform* v = viewport.get()) return *v;
    return RectTransform::Of(gameObject());
}

void ScrollRect::UpdateBounds() {
    RectTransform& view = viewRect();
    viewBounds_ = view.rect();
    RectTransform* c = content.get();
    if (!c) {
        contentBounds_ = Rect{};
        return;
    }
    // Content space to the shared world or screen space, then back into the view's space, so scale
    // and rotation of either one are accounted for.
    const glm::mat4 toView = glm::inverse(view.GetLocalToWorld()) * c->GetLocalToWorld();
    const Rect r = c->rect();
    const glm::vec2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
    glm::vec2 lo(std::numeric_limits<float>::max()), hi(std::numeric_limits<float>::lowest());
    for (const glm::vec2& p : pts) {
        glm::vec2 q(toView * glm::vec4(p, 0.0f, 1.0f));
        lo = glm::min(lo, q);
        hi = glm::max(hi, q);
    }
    // Content smaller than the view counts as the view's size, placed by the content's pivot, so
    // short content rests where its pivot says instead of drifting.
    glm::vec2 size = hi - lo;
    glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 excess = viewBounds_.size() - size;
    for (int a = 0; a < 2; ++a) {
        if (excess[a] > 0.0f) {
            // Take a view from -200 to 200 and content from 100 to 200 with pivot y = 1. The
            // excess is 300, so the centre moves from 150 to 0 and the bounds match the view:
            // content resting at the top needs no correction.
            centre[a] -= excess[a] * (c->pivot()[a] - 0.5f);
            size[a] = viewBounds_.size()[a];
        }
    }
    contentBounds_ = Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
}

// Returns what must be added, after moving the content by `delta`, to close a gap at an edge. With
// the view's top at 200 and the content's top also at 200, a delta of -50 leaves the top at 150
// and gives +50. Since the bounds are at least as large as the view, a gap opens on one side at a
// time. The 0.001 margins keep rounding errors from counting as gaps.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (movementType == MovementType::Unrestricted) return offset;
    const glm::vec2 min = contentBounds_.min() + delta;
    const glm::vec2 max = contentBounds_.max() + delta;
    if (horizontal) {
        const float minOffset = viewBounds_.xMin() - min.x;
        const float maxOffset = viewBounds_.xMax() - max.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        const float minOffset = viewBounds_.yMin() - min.y;
        const float maxOffset = viewBounds_.yMax() - max.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const glm::vec2 now = c->anchoredPosition();
    // A switched-off axis keeps its present position, whatever the caller computed for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position == now) return;
    c->SetAnchoredPosition(position);
    // Later reads in the same frame must see the bounds at the new position.
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    // Measured from where the finger went down, so the content follows the finger exactly
    // instead of losing the distance it took to start the drag.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.pressPosition, e.eventCamera,
                                                                  pointerStartLocal_))
        return;
    contentStartPosition_ = content->anchoredPosition();
    // Set only once both starting points are known, because OnDrag computes from them.
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !content) return;
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, e.eventCamera, local))
        return;
    UpdateBounds();
    // Computed from the start of the drag rather than the last event, so the rubber effect does
    // not build up from one event to the next.
    glm::vec2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // The bounds describe the content where it is now, so the offset needs the distance from
    // there, not from the start of the drag.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The position has just been put on the edge; this adds back the softened part of the
        // pull. An offset of -100 in a view of 400 leaves the content about 48 past the edge.
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) position[a] -= RubberDelta(offset[a], viewBounds_.size()[a]);
    }
    SetContentAnchoredPosition(position);
}

// Velocity is left alone, so LateUpdate carries on from the speed of the drag.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content || dragging_) return;
    UpdateBounds();
    glm::vec2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up: the content moves down, the view up
    // A single-axis view takes either wheel.
    if (vertical && !horizontal) {
        // The stronger of the two wheel directions wins, so a sideways wheel also scrolls a
        // vertical list.
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    } else if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    StopMovement();
    glm::vec2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Applied in full for elastic views too, so a wheel step ends at the edge.
    position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    UpdateBounds();
    const float dt = Time::unscaledDeltaTime();
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    if (!dragging_ && dt > 0.0f && (offset != glm::vec2(0.0f) || velocity_ != glm::vec2(0.0f))) {
        glm::vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            if (movementType == MovementType::Elastic && offset[a] != 0.0f) {
                float speed = velocity_[a];
                // The target is the position at which the gap is closed. The spring starts from
                // the glide's velocity, so a glide that crosses the edge slows and returns without
                // a jump.
                position[a] = SmoothDamp(position[a], position[a] + offset[a], speed, elasticity, dt);
                if (std::abs(speed) < 1.0f) speed = 0.0f;
                velocity_[a] = speed;
            } else if (inertia) {
                // Raising the rate to dt makes the slowdown independent of frame rate: at 0.135 a
                // speed of 1000 falls to 135 after one second, in however many steps. Speeds below
                // 1 are cut to zero, since the decay alone would take very long to get there.
                velocity_[a] *= std::pow(decelerationRate, dt);
                if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                position[a] += velocity_[a] * dt;
            } else {
                velocity_[a] = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f) {
        // prevPosition_ still holds the last recorded position here, so this must come before it
        // is updated below. Each frame closes part of the gap to the measured speed, a fifth at dt
        // = 0.02, which evens out jitter and lets the speed fade when the finger rests before
        // lifting.
        const glm::vec2 measured = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ += (measured - velocity_) * std::min(dt * 10.0f, 1.0f);
    }
    if (!havePrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
        c->anchoredPosition() != prevPosition_) {
        // The new state is stored before listeners run, so if one of them moves the content, the
        // next LateUpdate notices it.
        const bool raise = havePrev_;
        havePrev_ = true;
        prevViewBounds_ = viewBounds_;
        prevContentBounds_ = contentBounds_;
        prevPosition_ = c->anchoredPosition();
        if (raise) onValueChanged.Invoke(normalizedPosition());
    }
}

float ScrollRect::NormalizedOnAxis(int a) {
    UpdateBounds();
    const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
    // With nothing hidden the division below has no meaning, so the answer is just one end or the
    // other.
    if (hidden <= 0.001f) return viewBounds_.min()[a] > contentBounds_.min()[a] + 0.001f ? 1.0f : 0.0f;
    return (viewBounds_.min()[a] - contentBounds_.min()[a]) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float value, int a) {
    RectTransform* c = content.get();
    if (!c || !std::isfinite(value)) return;
    UpdateBounds();
    const float hidden = contentBounds_.size()[a] - viewBounds_.size()[a];
    // The inverse of NormalizedOnAxis: with the view's minimum at -200 and 300 hidden, 0.5 wants
    // the content's minimum at -350. Values outside 0 to 1 are not clamped here.
    const float wantedMin = viewBounds_.min()[a] - value * hidden;
    glm::vec2 position = c->anchoredPosition();
    const float moved = position[a] + wantedMin - contentBounds_.min()[a];
    if (std::abs(moved - position[a]) > 0.01f) {
        position[a] = moved;
        // Set directly rather than through SetContentAnchoredPosition, so an axis closed to
        // dragging can still be positioned from code.
        c->SetAnchoredPosition(position);
        velocity_[a] = 0.0f;
        UpdateBounds();
    }
}

glm::vec2 ScrollRect::normalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }
void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() { return NormalizedOnAxis(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float p) { SetNormalizedOnAxis(p, 0); }
float ScrollRect::verticalNormalizedPosition() { return NormalizedOnAxis(1); }
void ScrollRect::SetVerticalNormalizedPosition(float p) { SetNormalizedOnAxis(p, 1); }

}  // namespace engine
