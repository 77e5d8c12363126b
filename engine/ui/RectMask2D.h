#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the widgets below it to its rectangle, for drawing and for touches (a scroll view's
// viewport). Clipping is by the screen-aligned bounds of the rectangle, on screen canvases.
class RectMask2D final : public Component {
public:
    void Awake() override;
};

}  // namespace engine
