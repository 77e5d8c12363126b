/*
 * Pays out the offline gold, once for a plain claim or three times over for a watched ad, and
 * closes the popup afterwards. The amount goes in through setMoneyDisplay, which both shows it and
 * keeps it in moneyReceive for the later payment, so it must be set before a button is pressed.
 * Enabling the popup starts its scale-in, its banner and the AutoOff routine; the ad route pauses
 * that routine through allowCountDown.
 */
#include "game/hud/WelcomeBack.h"

#include <memory>

#include <glm/vec3.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/hud/RewardBeat.h"
#include "game/hud/RewardedAdRequest.h"
#include "game/hud/UIManager.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

void Pay(double amount) {
    if (!GoldManager::instance) return;
    // Taken before the gold is added, because the count-up needs the old balance as its starting
    // point.
    IdleNumber before = GoldManager::instance->currentGold;
    GoldManager::instance->AddGold(IdleNumber(amount, 0));
    if (UIManager::Instance) UIManager::Instance->CountGoldUp(before, GoldManager::instance->currentGold);
}

std::string DisplayText(double amount) {
    IdleNumber number(amount, 0);
    return number.ToString();
}

// The coin burst runs on the animation's own object: the popup closes at the same moment, and
// its routines stop with it.
engine::Routine PlayCoinBurst(engine::Ref<engine::SkeletonGraphic> skgp) {
    if (!skgp) co_return;
    skgp->SetEnabled(true);
    skgp->SetAnimation(0, WelcomeBack::kCoinAnimation, false);
    skgp->timeScale = 1.0f;
    co_await engine::WaitForSeconds{skgp->GetAnimationDuration(WelcomeBack::kCoinAnimation)};
    // The animation object can be destroyed during the wait, so the reference is tested again
    // before use.
    if (!skgp) co_return;
    skgp->timeScale = 0.0f;
    skgp->SetEnabled(false);
}

}  // namespace

void WelcomeBack::setMoneyDisplay(double value) {
    moneyReceive = value;
    if (moneyContent) moneyContent->text = DisplayText(value);
    // The factor must match the one in the ad payouts: for 1500 the ad option shows 4500, and that
    // is what gets paid.
    if (adsMoneyContent) adsMoneyContent->text = DisplayText(value * 3);
}

void WelcomeBack::setAwaySummary(const std::string& line) {
    if (awaySummary) awaySummary->text = line;
}

void WelcomeBack::OnEnable() {
    transform().localScale = glm::vec3(0.1f);
    engine::Tween::Scale(transform(), 1.0f, kScaleInSeconds).SetEase(engine::Ease::Linear).SetLink(gameObject());
    if (autoOffAfter > 0) {
        // Refilled on each enable, so a reopened popup starts with the full time.
        currentCountDown = autoOffAfter;
        allowCountDown = true;
        StartCoroutine(AutoOff());
    } else {
        allowCountDown = false;
        if (autoOffDisplay) autoOffDisplay->text = "";
    }
    if (AdsService::instance) AdsService::instance->LoadBannerAd();
}

void WelcomeBack::OnDisable() {
    if (AdsService::instance) AdsService::instance->DestroyBannerAd();
}

// Goes through the button so that its click handlers do the closing; without a button nothing
// happens.
void WelcomeBack::Close() {
    if (closeBtn) closeBtn->Click();
}

// Counts in whole-second steps: from 5 it shows 5, 4, 3, 2, 1, 0 and closes after five waits.
// While allowCountDown is false the loop keeps waking each second without subtracting, so the
// count later resumes where it stood.
engine::Routine WelcomeBack::AutoOff() {
    while (true) {
        if (autoOffDisplay)
            autoOffDisplay->text = "Auto Off After " + engine::NumberFormat::Format(currentCountDown, "R") + " Seconds";
        if (currentCountDown <= 0) {
            if (parent && parent->activeSelf()) Close();
            co_return;
        }
        co_await engine::WaitForSeconds{1.0f};
        if (allowCountDown) currentCountDown -= 1.0f;
    }
}

void WelcomeBack::StartCoinTransition() {
    if (AudioManager::instance && SoundEvents::instance)
        AudioManager::instance->PlayOneShot(SoundEvents::instance->cashMoneyIdle, glm::vec3(0.0f));
    if (skgp && skgp->gameObject().activeInHierarchy()) skgp->StartCoroutine(PlayCoinBurst(skgp));
}

void WelcomeBack::OnClickClaimBtn() {
    if (adsBtn) adsBtn->interactable = false;
    Pay(moneyReceive);
    StartCoinTransition();
    Close();
}

void WelcomeBack::OnClickAds() {
    if (claimBtn) claimBtn->interactable = false;
    if (adsBtn) adsBtn->interactable = false;
    // The player chose: the popup does not close itself under the ad. Without the reward (no ad,
    // or the ad left before its end) it is back as it was, buttons and countdown.
    allowCountDown = false;
    // The ad callbacks can outlive the popup, so they hold a checked reference instead of `this`.
    engine::Ref<WelcomeBack> self(this);
    auto giveBack = [self] {
        if (!self) return;
        if (self->claimBtn) self->claimBtn->interactable = true;
        if (self->adsBtn) self->adsBtn->interactable = true;
        // Restores the countdown only where auto-off is in use; with autoOffAfter at 0 it stays
        // off.
        self->allowCountDown = self->autoOffAfter > 0;
    };
    auto onFail = [giveBack] {
        giveBack();
        engine::Log::Warning("Can not Load Ads For x3 Comback Money");
    };
    // Shared by two separate callbacks: the reward sets it, and the other one reads it to leave
    // the buttons locked once the payment is made.
    auto rewarded = std::make_shared<bool>(false);
    RequestRewardedAd(
        [self, rewarded] {
            *rewarded = true;
            if (!self) return;
            Pay(self->moneyReceive * 3);  // its count-up plays once the ad has closed
            RewardBeat::Play([self] {
                if (self) self->StartCoinTransition();
            });
            self->Close();
        },
        [giveBack, rewarded] {
            if (!*rewarded) giveBack();
        },
        onFail);
}

void WelcomeBack::AdsFinishCallBack() {
    Pay(moneyReceive * 3);
    Close();
}

}  // namespace game
