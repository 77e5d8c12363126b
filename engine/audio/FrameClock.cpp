/*
 * Adds the carried fraction to each step, hands out the whole frames and keeps the rest, which
 * stays below one frame.
 */
#include "engine/audio/FrameClock.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFormat.h"

namespace engine {

int FrameClock::FramesFor(double seconds) {
    // Also catches NaN, and returns before the carry is touched.
    if (!(seconds > 0.0)) return 0;
    seconds = std::min(seconds, maxSecondsPerStep);
    // Two steps worth 10.5 frames each give 10, then 11.
    double exact = seconds * kAudioSampleRate + carry_;
    double whole = std::floor(exact);
    carry_ = exact - whole;
    return static_cast<int>(whole);
}

}  // namespace engine
