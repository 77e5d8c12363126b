/*
 * Makes sure on Awake that there is a rectangle to clip to.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void Mask::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine
