/*
 * Walks the segments in order, subtracting each finished one so that t counts from the start of
 * the current segment.
 */
#include "engine/audio/Envelope.h"

namespace engine {

float Envelope::ValueAt(float t) const {
    if (t < 0.0f) return 0.0f;
    if (t < attackSeconds) return t / attackSeconds;
    t -= attackSeconds;
    // A zero-length segment fails its test and is skipped, so it never divides by zero.
    if (t < decaySeconds) return 1.0f - (1.0f - sustainLevel) * (t / decaySeconds);
    t -= decaySeconds;
    if (t < holdSeconds) return sustainLevel;
    t -= holdSeconds;
    if (t < releaseSeconds) return sustainLevel * (1.0f - t / releaseSeconds);
    return 0.0f;
}

}  // namespace engine
