#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A picture (a generated sprite, or a plain coloured rectangle without one), optionally only
// partly filled (progress bars, radial timers).
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // radial fills 0 bottom, 1 right, 2 top, 3 left (Radial90: corners, 0 bottom-left clockwise).

    std::shared_ptr<const Sprite> sprite;  // null draws a rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;  // draw the sprite at its own width / height ratio inside the rectangle

    float fillAmount() const { return fillAmount_; }  // 0 to 1, Filled images only
    void SetFillAmount(float amount);                 // clamped to [0, 1]; NaN counts as 0

    // Loads the sprite at `path` from Resources; keeps the current sprite when there is none.
    bool SetSprite(std::string_view path);

private:
    float fillAmount_ = 1.0f;
};

}  // namespace engine
