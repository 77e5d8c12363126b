/*
 * Sets an image's fill and sprite; NaN is tested first because std::clamp would pass it through
 * unchanged.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Resources.h"

namespace engine {

void Image::SetFillAmount(float amount) { fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f); }

bool Image::SetSprite(std::string_view path) {
    auto loaded = Resources::Load<Sprite>(path);
    if (!loaded) return false;
    sprite = std::move(loaded);
    return true;
}

}  // namespace engine
