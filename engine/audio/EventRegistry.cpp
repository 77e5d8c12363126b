/*
 * Stores descriptions in a deque and indexes them by id and by name with pointers into it.
 * Appending to a deque leaves its elements where they are, which keeps those pointers good; a
 * vector could move them.
 */
#include "engine/audio/EventRegistry.h"

#include <utility>

namespace engine {

AudioResult EventRegistry::Register(EventDescription description) {
    if (description.reference.IsNull() || !description.generator || description.name.empty())
        return AudioResult::InvalidParameter;
    // Both keys are checked before anything is stored, so a refusal leaves no half-registered
    // event.
    if (byId_.count(description.reference.guid) || byName_.count(description.name)) return AudioResult::AlreadyExists;
    events_.push_back(std::move(description));
    const EventDescription* stored = &events_.back();
    // The keys come from the stored copy, since the argument has been moved from.
    byId_.emplace(stored->reference.guid, stored);
    byName_.emplace(stored->name, stored);
    return AudioResult::Ok;
}

const EventDescription* EventRegistry::Find(const EventReference& reference) const {
    auto found = byId_.find(reference.guid);
    return found == byId_.end() ? nullptr : found->second;
}

const EventDescription* EventRegistry::FindByName(std::string_view name) const {
    auto found = byName_.find(std::string(name));
    return found == byName_.end() ? nullptr : found->second;
}

}  // namespace engine
