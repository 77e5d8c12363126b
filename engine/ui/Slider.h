#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

// A value between a minimum and a maximum, shown by a fill and a handle and changed by pressing
// or dragging along it (a progress bar when not interactable).
class Slider final : public Selectable,
                     public IDragHandler,
                     public IInitializePotentialDragHandler,
                     public ILayoutController {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    // Raised with the new value whenever it changes (not by SetValueWithoutNotify).
    Event<Slider, float> onValueChanged;
    // The fill: its anchors span from the start to the value (or, for a Filled image, its fill
    // amount follows the value). Its parent is the fill area.
    Ref<RectTransform> fillRect;
    // The handle: anchored at the value along the slider. Its parent is the area it slides in,
    // which is also where presses are measured.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;

    float minValue() const { return min_; }  // default 0
    float maxValue() const { return max_; }  // default 1
    bool wholeNumbers() const { return wholeNumbers_; }
    float value() const { return value_; }
    // The value as a fraction of the range; 0 when the range is empty.
    float normalizedValue() const;

    // Each keeps the value inside the range (notifying when that moves it).
    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetWholeNumbers(bool whole);
    // Clamped to the range, rounded with whole numbers; non-finite values are ignored.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetNormalizedValue(float fraction);

    // Puts the fill and the handle where the value says. SetValue and its kin skip this while the
    // change since the last placement moves the fill by less than half a pixel (a bar filling
    // over many frames is placed once a pixel, not every frame); the ends are always placed.
    // They also put it off until the fill or the handle is read or the draw list is built (a
    // bar nobody draws, as in a headless run, is never placed); a filled image is set at once.
    void UpdateVisuals();
    void PlacePendingLayout() override;

    void Awake() override;
    void OnEnable() override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float value, bool notify);
    // Marks the fill and the handle as owed a placement (LayoutQueue, RectTransform).
    void PlaceLater();
    // Whether the fill and the handle would move by half a pixel or more at normalised value n.
    bool MovesVisibly(float n) const;
    // Pixels the whole range spans along the axis (canvas units for world-space canvases).
    float RangePixels() const;
    float ClampValue(float value) const;
    bool MayDrag() const;
    bool reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }
    int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
    RectTransform* ClickRect();
    void UpdateDrag(PointerEventData& eventData);

    float min_ = 0.0f;
    float max_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    glm::vec2 offset_{0.0f};
    bool placed_ = false;        // the fill and handle show shownValue_
    float shownValue_ = 0.0f;    // normalised value they were last placed at
    bool placeLater_ = false;    // the fill and handle are owed a placement
    float shownPixels_ = 0.0f;   // pixels of the whole range along the axis at that placement  // where on the handle the press landed, so grabbing it does not jump
};

}  // namespace engine
