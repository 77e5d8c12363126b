/*
 * Counts submitted frames without ever reading the samples.
 */
#include "engine/audio/NullAudioBackend.h"

namespace engine {

void NullAudioBackend::Submit(const float* interleaved, int frames) {
    (void)interleaved;
    framesDiscarded_ += frames;
}

}  // namespace engine
