#pragma once

#include <cstdint>
#include <string_view>

#include "engine/audio/Attributes3D.h"
#include "engine/audio/AudioResult.h"
#include "engine/audio/EventReference.h"
#include "engine/audio/PlaybackState.h"

namespace engine {

class AudioSystem;
struct EventDescription;

// A handle to one playing (or ready) copy of a sound event. Copies of a handle name the same
// instance. After Release the instance lives on until it stops, then the handle goes stale:
// every call answers InvalidHandle and GetPlaybackState reports Stopped, as does an empty handle,
// so "never made" and "finished" read the same.
class EventInstance {
public:
    EventInstance() = default;

    bool IsValid() const;

    // From Stopped or Playing: begins again from the start at the next mix (state Starting).
    AudioResult Start();
    AudioResult Stop(StopMode mode);
    // Destroy once stopped; a playing instance finishes first. A one-shot made and released at once
    // cleans itself up.
    AudioResult Release();
    AudioResult GetPlaybackState(PlaybackState& state) const;

    AudioResult SetParameterByName(std::string_view name, float value);  // clamped to its range
    AudioResult GetParameterByName(std::string_view name, float& value) const;
    AudioResult Set3DAttributes(const Attributes3D& attributes);
    AudioResult Get3DAttributes(Attributes3D& attributes) const;
    AudioResult SetVolume(float volume);  // linear gain, 0 or more
    AudioResult GetVolume(float& volume) const;
    AudioResult SetPaused(bool paused);
    AudioResult GetPaused(bool& paused) const;
    // Milliseconds played since the last start, counted at the authored speed.
    AudioResult GetTimelinePosition(int& milliseconds) const;
    AudioResult GetEventReference(EventReference& reference) const;
    AudioResult GetDescription(const EventDescription*& description) const;

    friend bool operator==(const EventInstance&, const EventInstance&) = default;

private:
    friend class AudioSystem;
    EventInstance(AudioSystem* system, std::uint32_t slot, std::uint32_t generation)
        : system_(system), slot_(slot), generation_(generation) {}

    AudioSystem* system_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;  // 0 never names a live instance
};

}  // namespace engine
