#include "engine/ui/LayoutQueue.h"

#include "engine/core/Component.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

std::vector<LayoutQueue::Entry>& LayoutQueue::queue() {
    static std::vector<Entry> entries;
    return entries;
}

void LayoutQueue::Add(Component& owner, ILayoutController& controller) { queue().emplace_back(&owner, &controller); }

void LayoutQueue::PlaceAll() {
    std::vector<Entry>& entries = queue();
    // A placement may queue others (a controller placing a widget another one watches).
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry entry = entries[i];
        if (entry.first) entry.second->PlacePendingLayout();
    }
    entries.clear();
}

}  // namespace engine
