#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/audio/AudioResult.h"
#include "engine/audio/EventDescription.h"
#include "engine/audio/Guid.h"

namespace engine {

// The loaded sound events, by id and by name. Events are never unloaded, so descriptions keep
// their address for the registry's life and instances may point at them.
class EventRegistry {
public:
    // Refuses a null id, a missing generator, an empty name (InvalidParameter) and a repeated id
    // or name (AlreadyExists); the registry is unchanged then.
    AudioResult Register(EventDescription description);

    const EventDescription* Find(const EventReference& reference) const;
    const EventDescription* FindByName(std::string_view name) const;
    int Count() const { return static_cast<int>(events_.size()); }

private:
    std::deque<EventDescription> events_;
    std::unordered_map<Guid, const EventDescription*, GuidHash> byId_;
    std::unordered_map<std::string, const EventDescription*> byName_;
};

}  // namespace engine
