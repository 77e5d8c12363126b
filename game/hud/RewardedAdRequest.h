#pragma once

#include <functional>

namespace game {

// A rewarded advertisement asked for from a button. The park camera rests while the ad is up
// and comes back when the ad closes or fails, before the caller's own handler runs; without an
// ads service the request fails at once. `onClosed` may be empty. What `onRewarded` hands to
// RewardBeat::Play shows after the ad has closed.
void RequestRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed,
                       std::function<void()> onFailed);

}  // namespace game
