/*
 * Keeps a value between two limits and shows it through the anchors of a fill and a handle. Set
 * clamps a new value and, if the step would be visible, marks both rectangles and queues the
 * slider; UpdateVisuals moves them later, when one is read or the queue is placed. Many changes in
 * a frame thus cost one placement. Presses and drags become a fraction of the click area and end
 * in the same Set.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutQueue.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // The limits may be given in either order, and std::clamp needs the lower one first.
    const float lo = std::min(min_, max_);
    const float hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

// Swapped limits work too: from 10 to 0, value 2 gives -8 / -10 = 0.8. A range of almost nothing
// counts as 0 instead of being divided by.
float Slider::normalizedValue() const {
    if (std::abs(max_ - min_) < 1e-6f) return 0.0f;
    return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) return;
    const float next = ClampValue(v);
    // Compared after clamping, so pushing further past a limit raises no event.
    if (next == value_) return;
    value_ = next;
    if (MovesVisibly(normalizedValue())) PlaceLater();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float fraction) {
    if (!std::isfinite(fraction)) return;
    SetValue(min_ + (max_ - min_) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::SetMinValue(float min) {
    if (!std::isfinite(min)) return;
    min_ = min;
    Set(value_, true);
    // Needed even when Set returns early: an unchanged value sits at another fraction once a limit
    // moves.
    UpdateVisuals();
}

void Slider::SetMaxValue(float max) {
    if (!std::isfinite(max)) return;
    max_ = max;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
    UpdateVisuals();
}

// Measures from the value last placed, not the last one set, so small steps add up. Over 200
// pixels with 0.5 shown, 0.502 is 0.4 pixels and waits, while 0.503 is 0.6 and is placed. Both
// ends are always placed, so a full or empty bar looks it.
bool Slider::MovesVisibly(float n) const {
    if (!placed_ || n <= 0.0f || n >= 1.0f || !(shownPixels_ > 0.0f)) return true;
    return std::abs(n - shownValue_) * shownPixels_ >= 0.5f;
}

float Slider::RangePixels() const {
    const RectTransform* area = nullptr;
    if (RectTransform* f = fillRect.get()) area = f->parentRectTransform();
    if (!area)
        if (RectTransform* h = handleRect.get()) area = h->parentRectTransform();
    // With 0, MovesVisibly treats every change as visible.
    if (!area) return 0.0f;
    float pixels = std::abs(area->rect().size()[axis()]);
    if (Canvas* canvas = area->rootCanvas(); canvas && canvas->renderMode == RenderMode::ScreenSpaceOverlay)
        pixels *= canvas->ScaleFactorFor(Screen::size());
    return pixels;
}

void Slider::PlaceLater() {
    RectTransform* fill = fillRect.get();
    Image* image = fill ? fill->gameObject().GetComponent<Image>() : nullptr;
    if (image && image->type == Image::Type::Filled) {
        UpdateVisuals();  // its fill amount is read straight from the image
        return;
    }
    // Already marked and queued; the placement reads value_ when it runs, so it shows the latest
    // value.
    if (placeLater_) return;
    placeLater_ = true;
    if (fill) fill->SetPendingLayout(*this, *this);
    if (RectTransform* handle = handleRect.get()) handle->SetPendingLayout(*this, *this);
    LayoutQueue::Add(*this, *this);
}

void Slider::PlacePendingLayout() {
    // A read may have placed the slider already while its queue entry remains; that entry then
    // does nothing.
    if (placeLater_) UpdateVisuals();
}

void Slider::UpdateVisuals() {
    // The marks go first, so that the anchor reads below do not call back into this slider.
    if (placeLater_) {
        placeLater_ = false;
        if (RectTransform* fill = fillRect.get()) fill->ClearPendingLayout();
        if (RectTransform* handle = handleRect.get()) handle->ClearPendingLayout();
    }
    const float n = normalizedValue();
    placed_ = true;
    shownValue_ = n;
    shownPixels_ = RangePixels();
    const int a = axis();
    if (RectTransform* fill = fillRect.get()) {
        // Across the axis the fill spans the whole area. Along it, 0.3 gives anchors 0 to 0.3, or
        // 0.7 to 1 when reversed.
        glm::vec2 lo(0.0f), hi(1.0f);
        Image* image = fill->gameObject().GetComponent<Image>();
        if (image && image->type == Image::Type::Filled) {
            image->SetFillAmount(n);
        } else if (reversed()) {
            lo[a] = 1.0f - n;
        } else {
            hi[a] = n;
        }
        // Unchanged anchors are skipped because SetAnchors records and re-places everything below
        // the fill.
        if (fill->anchorMin() != lo || fill->anchorMax() != hi) fill->SetAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect.get()) {
        glm::vec2 lo(0.0f), hi(1.0f);
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        if (handle->anchorMin() != lo || handle->anchorMax() != hi) handle->SetAnchors(lo, hi);
    }
}

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::OnEnable() { UpdateVisuals(); }

bool Slider::MayDrag() const { return isActiveAndEnabled() && IsInteractable(); }

// Prefers the parent of the handle, since the handle's anchors are fractions of that rectangle.
RectTransform* Slider::ClickRect() {
    if (RectTransform* h = handleRect.get())
        if (RectTransform* area = h->parentRectTransform()) return area;
    if (RectTransform* f = fillRect.get())
        if (RectTransform* area = f->parentRectTransform()) return area;
    return &RectTransform::Of(gameObject());
}

void Slider::UpdateDrag(PointerEventData& e) {
    RectTransform* area = ClickRect();
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.eventCamera, local)) return;
    const Rect r = area->rect();
    const int a = axis();
    if (r.size()[a] <= 0.0f) return;
    // `local` is measured from the pivot, so the minimum edge is taken off: from -100 with width
    // 200, a touch at 50 gives 0.75, or 0.25 when reversed.
    const float fraction = std::clamp((local[a] - r.min()[a] - offset_[a]) / r.size()[a], 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!MayDrag()) return;
    Selectable::OnPointerDown(e);
    offset_ = glm::vec2(0.0f);
    RectTransform* handle = handleRect.get();
    glm::vec2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, e.position, e.eventCamera) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, e.position, e.eventCamera, local)) {
        // Gripping the handle changes no value; the distance from its centre is kept and
        // subtracted while dragging, so the handle does not jump to the finger.
        offset_ = local - handle->rect().center();
    } else {
        UpdateDrag(e);
    }
}

void Slider::OnDrag(PointerEventData& e) {
    // Checked on every move, so a slider disabled in mid-drag stops following.
    if (MayDrag()) UpdateDrag(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

}  // namespace engine
