#pragma once

#include <string>
#include <string_view>

#include "engine/audio/AudioResult.h"

namespace engine {

class AudioSystem;

// The path of the bus every other bus descends from.
inline constexpr std::string_view kMasterBusPath = "bus:/";

// A handle to a mixing bus, found by path ("bus:/", "bus:/Music", "bus:/SFX"). Buses form a tree
// by path; a bus is silent when it or any bus above it is muted, and its gain is its volume times
// its parents'. An empty handle (from an unknown path) answers InvalidHandle to everything.
class Bus {
public:
    Bus() = default;

    bool IsValid() const;

    AudioResult SetMute(bool mute);
    AudioResult GetMute(bool& mute) const;
    // Linear gain, 0 or more (1 = unchanged); NaN and negative values are refused.
    AudioResult SetVolume(float volume);
    AudioResult GetVolume(float& volume) const;
    AudioResult GetPath(std::string& path) const;
    // Muted itself or through any parent: nothing on it can be heard.
    AudioResult IsSilenced(bool& silenced) const;

    friend bool operator==(const Bus&, const Bus&) = default;

private:
    friend class AudioSystem;
    Bus(AudioSystem* system, int index) : system_(system), index_(index) {}

    AudioSystem* system_ = nullptr;
    int index_ = -1;
};

}  // namespace engine
