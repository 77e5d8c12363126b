#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioResult.h"
#include "engine/audio/EventDescription.h"

namespace engine {

class AudioSystem;

// A named set of buses and sound events, loaded into an audio system in one go. Banks are data:
// each event keeps the fixed id callers store, and the name they may look it up by.
class SoundBank {
public:
    explicit SoundBank(std::string name) : name_(std::move(name)) {}

    void AddBus(std::string path) { buses_.push_back(std::move(path)); }
    void AddEvent(EventDescription event) { events_.push_back(std::move(event)); }

    // Adds the buses, then registers every event. Loading goes on past a refused event (each is
    // logged by the system) and answers the first refusal, or Ok.
    AudioResult Load(AudioSystem& system) const;

    const std::string& Name() const { return name_; }
    const std::vector<std::string>& Buses() const { return buses_; }
    const std::vector<EventDescription>& Events() const { return events_; }
    // The event of that name in this bank, or nullptr.
    const EventDescription* FindEvent(std::string_view eventName) const;

private:
    std::string name_;
    std::vector<std::string> buses_;
    std::vector<EventDescription> events_;
};

}  // namespace engine
