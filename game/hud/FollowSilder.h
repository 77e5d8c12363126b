#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class RectTransform;
class Slider;
}  // namespace engine

namespace game {

// Moves a marker along a slider's fill, showing it only between the ends of the range.
// Build the object inactive, set `fillArea` and `follower`, then activate it: the slider is
// found and the marker hidden when the component wakes.
class FollowSilder : public engine::Component {
public:
    engine::RectTransform* fillArea = nullptr;  // the slider's fill area
    engine::RectTransform* follower = nullptr;  // the marker moved along the fill
    engine::Slider* slider = nullptr;           // the slider on the same object, found when created

    void Awake() override;
    void OnSliderValueChange();

private:
    engine::ScopedConnection valueChanged_;
};

}  // namespace game
