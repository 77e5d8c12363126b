/*
 * Makes sure on Awake that the clipping rectangle exists.
 */
#include "engine/ui/RectMask2D.h"

#include "engine/ui/RectTransform.h"

namespace engine {

void RectMask2D::Awake() { RectTransform::Of(gameObject()); }

}  // namespace engine
