#pragma once

namespace engine {

// Turns update time steps into whole audio frames, carrying the fraction so that many small
// steps add up to exactly the frames of their total time.
class FrameClock {
public:
    // Frames for `seconds` of time. A negative or NaN step counts as zero; a step longer than
    // maxSecondsPerStep is cut to it, so a long stall does not mix minutes of audio in one frame.
    int FramesFor(double seconds);

    double maxSecondsPerStep = 1.0;  // seconds

private:
    double carry_ = 0.0;  // fraction of a frame left over from earlier steps
};

}  // namespace engine
