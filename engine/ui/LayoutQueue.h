#pragma once

#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;
class ILayoutController;

// The layout controllers that put off placing their rectangles (a bar filled every frame that
// nobody draws or reads). Whoever reads the layout as a whole (the draw list, for drawing and for
// touches) places them all first; a read of one marked rectangle places its own controller.
class LayoutQueue {
public:
    // `controller` (a component of `owner`'s) owes a placement; queued once until placed.
    static void Add(Component& owner, ILayoutController& controller);
    // Asks every queued controller still alive to place what it owes, in the order queued.
    static void PlaceAll();
    static bool Empty() { return queue().empty(); }

private:
    using Entry = std::pair<Ref<Component>, ILayoutController*>;
    static std::vector<Entry>& queue();
};

}  // namespace engine
