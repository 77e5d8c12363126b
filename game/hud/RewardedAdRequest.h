#pragma once

#include <functional>

namespace engine {
class CallbackScope;
}  // namespace engine

namespace game {

// A rewarded advertisement asked for from a button. The park camera rests while the ad is up
// and comes back when the ad closes or fails, before the caller's own handler runs; without an
// ads service the request fails at once. `onClosed` may be empty. What `onRewarded` hands to
// RewardBeat::Play shows after the ad has closed.
//
// The three callbacks belong to `owner`, the requesting component's own scope: once it is gone
// (the component destroyed, a scene reloaded by an import) or cancelled, none of them runs,
// whenever the ad ends. The camera still comes back.
void RequestRewardedAd(const engine::CallbackScope& owner, std::function<void()> onRewarded,
                       std::function<void()> onClosed, std::function<void()> onFailed);

}  // namespace game
