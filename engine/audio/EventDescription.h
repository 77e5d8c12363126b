#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/EventReference.h"
#include "engine/audio/ParameterDescription.h"
#include "engine/audio/SoundGenerator.h"

namespace engine {

// Everything the mixer needs to know about one sound event; instances are made from it.
struct EventDescription {
    EventReference reference;        // fixed id the game keeps
    std::string name;                // unique look-up name, e.g. "upgrade"
    std::string busPath = "bus:/";   // the bus the event plays on; must exist when registered
    bool looping = false;            // repeat the generator until stopped; otherwise a one-shot
    bool is3D = false;               // position pans and attenuates; 2D events ignore it
    float volume = 1.0f;             // linear gain of every instance
    float fadeOutSeconds = 0.05f;    // length of a Stop(AllowFadeOut)
    float minDistance = 1.0f;        // metres; 3D events are at full gain within it
    float maxDistance = 40.0f;       // metres; attenuation stops growing beyond it
    std::shared_ptr<const SoundGenerator> generator;
    std::vector<ParameterDescription> parameters;

    // Index into `parameters`, or -1.
    int FindParameter(std::string_view parameterName) const;
};

}  // namespace engine
