#pragma once

#include "engine/core/Component.h"

namespace engine {

// Makes a root canvas's widgets reachable by touches. A canvas without one (a notice overlay)
// is drawn but never catches a press.
class GraphicRaycaster final : public Component {
public:
    // World-space widgets seen from behind are not hit.
    bool ignoreReversedGraphics = true;
};

}  // namespace engine
