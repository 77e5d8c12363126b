/*
 * Subscribes to the slider on waking and turns each reported value into a horizontal position for
 * the marker.
 */
#include "game/hud/FollowSilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace game {

void FollowSilder::Awake() {
    slider = GetComponent<engine::Slider>();
    if (slider) valueChanged_ = slider->onValueChanged.Subscribe([this](float) { OnSliderValueChange(); });
    if (follower) follower->gameObject().SetActive(false);
}

void FollowSilder::OnSliderValueChange() {
    if (!follower || !slider) return;
    const float value = slider->value();
    const float min = slider->minValue();
    const float max = slider->maxValue();
    follower->gameObject().SetActive(value != min && value != max);
    // An empty range would divide by zero below.
    if (!fillArea || max == min) return;
    const glm::vec2 at = follower->anchoredPosition();
    // Linear share of the fill's width: value 3 in a range of 0 to 10 on a width of 200 gives x =
    // 60.
    follower->SetAnchoredPosition({fillArea->rect().width * (value - min) / (max - min), at.y});
}

}  // namespace game
