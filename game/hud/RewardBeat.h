#pragma once

#include <functional>
#include <vector>

namespace game {

// What shows a reward (a count-up, a pop, a burst, a banner) waits until the game is on the
// screen again: a reward earned during an ad is the player's at once (and saved then), but its
// beat plays when the ad has closed, or the player would miss it behind the ad.
class RewardBeat {
public:
    // Plays `beat` now when no full-screen ad shows, else when the ad closes (in order).
    static void Play(std::function<void()> beat);
    // The rewarded-ad request calls this once the ad has closed or failed: plays what waited.
    static void AdGone();
    // Beats waiting for an ad to close.
    static int waiting();

private:
    static bool AdOnScreen();
    static std::vector<std::function<void()>>& Queue();
};

}  // namespace game
