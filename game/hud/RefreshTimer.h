#pragma once

namespace game {

// The pace at which a screen fills its figures again: due on the first frame, then every
// `seconds` of real time (a stopped game, time scale 0, does not stop it). A screen that fills
// itself when it opens calls Restart then, so the next fill is a whole interval away.
class RefreshTimer {
public:
    explicit RefreshTimer(float seconds) : seconds_(seconds) {}

    void Restart() { left_ = seconds_; }
    // Counts this frame's real time off; true once the interval is used up, and a new one begins.
    bool Due();

private:
    float seconds_;
    float left_ = 0.0f;
};

}  // namespace game
