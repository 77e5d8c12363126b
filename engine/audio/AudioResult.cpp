/*
 * Turns a result code into its enumerator's name as static text, so callers have nothing to free.
 */
#include "engine/audio/AudioResult.h"

namespace engine {

const char* AudioResultName(AudioResult result) {
    switch (result) {
        case AudioResult::Ok: return "Ok";
        case AudioResult::InvalidHandle: return "InvalidHandle";
        case AudioResult::EventNotFound: return "EventNotFound";
        case AudioResult::BusNotFound: return "BusNotFound";
        case AudioResult::ParameterNotFound: return "ParameterNotFound";
        case AudioResult::InvalidParameter: return "InvalidParameter";
        case AudioResult::AlreadyExists: return "AlreadyExists";
    }
    // Reached only by a value that matches no enumerator, such as a cast integer.
    return "Unknown";
}

}  // namespace engine
