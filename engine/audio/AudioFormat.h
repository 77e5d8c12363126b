#pragma once

namespace engine {

// The one format the mixer produces and every backend receives: interleaved float stereo.
inline constexpr int kAudioSampleRate = 48000;  // frames per second
inline constexpr int kAudioChannels = 2;        // left, right

}  // namespace engine
