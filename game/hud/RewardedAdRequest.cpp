/*
 * Wraps a rewarded ad so that the park camera is switched off before the request and on again when
 * it ends. Closing and failing follow the same order: camera, the caller's handler, then
 * RewardBeat::AdGone.
 */
#include "game/hud/RewardedAdRequest.h"

#include <utility>

#include "game/camera/CameraSystem.h"
#include "game/hud/RewardBeat.h"
#include "game/services/AdsService.h"

namespace game {
namespace {

void SetParkCameraShown(bool shown) {
    if (CameraSystem::Instance) CameraSystem::Instance->SetActiveCam(shown);
}

}  // namespace

void RequestRewardedAd(std::function<void()> onRewarded, std::function<void()> onClosed,
                       std::function<void()> onFailed) {
    SetParkCameraShown(false);
    std::function<void()> failed = [onFailed = std::move(onFailed)] {
        SetParkCameraShown(true);
        if (onFailed) onFailed();
        // Comes after the caller's handler, so beats held back during the ad play once that
        // handler has done its work.
        RewardBeat::AdGone();
    };
    if (!AdsService::instance) {
        failed();
        return;
    }
    AdsService::instance->ShowRewardAds(
        std::move(onRewarded),
        [onClosed = std::move(onClosed)] {
            SetParkCameraShown(true);
            if (onClosed) onClosed();
            RewardBeat::AdGone();  // the park is on the screen again: the reward is seen now
        },
        std::move(failed));
}

}  // namespace game
