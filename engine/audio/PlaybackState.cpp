/*
 * Maps each playback state to a string literal, which callers must not free.
 */
#include "engine/audio/PlaybackState.h"

namespace engine {

const char* PlaybackStateName(PlaybackState state) {
    switch (state) {
        case PlaybackState::Playing: return "Playing";
        case PlaybackState::Sustaining: return "Sustaining";
        case PlaybackState::Stopped: return "Stopped";
        case PlaybackState::Starting: return "Starting";
        case PlaybackState::Stopping: return "Stopping";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Unknown";
}

}  // namespace engine
