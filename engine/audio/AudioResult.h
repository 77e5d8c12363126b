#pragma once

namespace engine {

// Outcome of an audio call. Calls on a stale or empty handle answer InvalidHandle instead of
// crashing, so game code may keep handles to sounds that have already ended.
enum class AudioResult {
    Ok,
    InvalidHandle,      // the bus or instance handle is empty, or its instance was destroyed
    EventNotFound,      // no event with that id or name is registered
    BusNotFound,        // no bus with that path exists
    ParameterNotFound,  // the event declares no parameter of that name
    InvalidParameter,   // a value out of its domain (NaN, negative volume, malformed path)
    AlreadyExists,      // an event id, event name or bus path registered twice
};

const char* AudioResultName(AudioResult result);

}  // namespace engine
