/*
 * Renders a voice into the mono scratch buffer, scales it by a ramped gain per channel and adds it
 * to a stereo block shared by the voices being mixed. The scratch is overwritten on each AddVoice
 * call, so nothing in it carries over between voices. Spatialise supplies gains for positioned
 * sources, and Limit belongs after the last voice, since clamping a partial sum would change the
 * result.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {

bool Mixer::AddVoice(SoundVoice& voice, bool looping, float rate, StereoGain from, StereoGain to, float* stereo,
                     int frames) {
    frames = std::clamp(frames, 0, kBlockFrames);
    int done = 0;
    bool ended = false;
    bool restartedEmpty = false;  // a loop that yields nothing after a restart would spin forever
    while (done < frames) {
        int got = voice.Render(mono_.data() + done, frames - done, rate);
        done += got;
        if (done >= frames) break;
        // A first empty render is normal for a loop that ended exactly on the previous block's
        // edge, so it earns one restart; a second empty one gives up.
        if (!looping || (got == 0 && restartedEmpty)) {
            ended = true;
            break;
        }
        restartedEmpty = got == 0 || restartedEmpty;
        voice.Restart();
    }
    // Clears what an earlier voice left in the scratch after an early end.
    std::fill(mono_.begin() + done, mono_.begin() + frames, 0.0f);

    if (frames > 0) {
        const float stepLeft = (to.left - from.left) / static_cast<float>(frames);
        const float stepRight = (to.right - from.right) / static_cast<float>(frames);
        float left = from.left;
        float right = from.right;
        for (int i = 0; i < frames; ++i) {
            // Stepping before use makes the last frame land exactly on `to`, where the next block
            // can start: 0 to 1 over 256 frames runs from 1/256 to 1.
            left += stepLeft;
            right += stepRight;
            stereo[2 * i] += left * mono_[static_cast<std::size_t>(i)];
            stereo[2 * i + 1] += right * mono_[static_cast<std::size_t>(i)];
        }
    }
    return ended;
}

StereoGain Mixer::Spatialise(const Attributes3D& source, const Attributes3D& listener, float minDistance,
                             float maxDistance) {
    minDistance = std::max(minDistance, 1e-3f);
    // std::clamp below needs its lower bound not to exceed the upper.
    maxDistance = std::max(maxDistance, minDistance);
    glm::vec3 offset = source.position - listener.position;
    float distance = glm::length(offset);
    float attenuation = minDistance / std::clamp(distance, minDistance, maxDistance);
    float pan = 0.0f;  // -1 hard left, +1 hard right
    if (distance > 1e-4f) {
        glm::vec3 right = glm::cross(listener.up, listener.forward);
        float rightLength = glm::length(right);
        if (rightLength > 1e-6f) pan = glm::dot(offset / distance, right / rightLength);
        // Close sources sit in the middle rather than jumping from ear to ear.
        pan *= std::min(1.0f, distance / minDistance);
    }
    // Panning only lowers the far channel: a source at twice minDistance directly to the right has
    // attenuation 0.5 and pan 1, giving left 0 and right 0.5.
    return {attenuation * std::min(1.0f, 1.0f - pan), attenuation * std::min(1.0f, 1.0f + pan)};
}

void Mixer::Limit(float* stereo, int frames) {
    for (int i = 0; i < frames * 2; ++i) stereo[i] = std::clamp(stereo[i], -1.0f, 1.0f);
}

}  // namespace engine
