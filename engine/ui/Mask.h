#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips the widgets below it to its own graphic. The frontend draws the graphic into the
// stencil (images whose material sets a different stencil test, such as "not equal", draw
// outside it instead); touches are clipped to the rectangle's screen-aligned bounds.
class Mask final : public Component {
public:
    bool showMaskGraphic = true;  // false: the graphic only clips and is not drawn itself

    void Awake() override;
};

}  // namespace engine
