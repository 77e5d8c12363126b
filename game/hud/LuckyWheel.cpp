#include "game/hud/LuckyWheel.h"

#include <glm/vec3.hpp>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/hud/RewardedAdRequest.h"
#include "game/hud/UIManager.h"
#include "game/services/AdsService.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"
#include "game/services/UiSound.h"

namespace game {
namespace {

using engine::Log;

std::string Number(float value) { return engine::NumberFormat::Format(value, "R"); }

}  // namespace

// The cases must agree with GrantPrize: 0 and 2 pay gold, 3 and 5 gems, 1 starts doubled income
// and 4 the speed boost. An empty name means there is nothing to play.
std::string LuckyWheel::PrizeAnimation(int index) {
    switch (index) {
        case 0:
        case 2: return "money";
        case 1: return "clock";
        case 3:
        case 5: return "diamond";
        case 4: return "rocket";
        default: return "";
    }
}

// Uses the wheel's own generator when one is set and the engine's shared one otherwise.
float LuckyWheel::Draw(float min, float max) {
    return random ? random->Range(min, max) : engine::Random::Range(min, max);
}

void LuckyWheel::Awake() {
    rewardDict.clear();
    // Listed in segment order, since the position here becomes the prize index. The loop stores
    // running totals: weights 10, 20, 5 become 10, 30, 35.
    const float weights[kSegmentCount] = {rate_money_add_2,   rate_money_boost, rate_money_add_1,
                                          rate_diamond_add_2, rate_speed_boost, rate_diamond_add_1};
    float sum = 0;
    for (int i = 0; i < kSegmentCount; ++i) {
        sum += weights[i];
        rewardDict[i] = sum;
    }
}

void LuckyWheel::Start() {
    const int count = static_cast<int>(rewardDict.size());
    // Needs the table from Awake. The division is between integers, so a count that doesn't divide
    // 360 loses the fraction; six segments give 60 degrees.
    anglePerItem = count > 0 ? static_cast<float>(360 / count) : 0.0f;
}

void LuckyWheel::OnEnable() {
    ShowPrizeLabels();
    UIManager* hud = UIManager::Instance;
    if (hud) hud->ToogleHideShowLuckyWheelCoolDown(false);
    SetCoolDown(hud && hud->remainingLuckyWheelCDTime > 0);
    if (panel) {
        panel->transform().localScale = glm::vec3(0.1f);
        engine::Tween::Scale(panel->transform(), 1.0f, kScaleInSeconds).SetEase(engine::Ease::Linear).SetLink(*panel);
    }
    if (AdsService::instance) AdsService::instance->LoadBannerAd();
}

void LuckyWheel::OnDisable() {
    if (UIManager::Instance) UIManager::Instance->ToogleHideShowLuckyWheelCoolDown(true);
    if (!spinOwed_) ShowPrizeInWallet();  // put away before it stopped: the wallet shows its count
    if (AdsService::instance) AdsService::instance->DestroyBannerAd();
    // Closing the popup while the prize animation plays stops that routine; the prize was
    // granted when it was drawn, so only the animation is put away.
    if (showingPrize_) {
        showingPrize_ = false;
        if (skgp) {
            skgp->timeScale = 0.0f;
            skgp->SetEnabled(false);
        }
    }
}

void LuckyWheel::SetCoolDown(bool cd) {
    isCD = cd;
    if (countDownDisplay) countDownDisplay->gameObject().SetActive(cd);
    if (spinBtn) spinBtn->interactable = !cd;
}

void LuckyWheel::Update() {
    if (!isCD) return;
    UIManager* hud = UIManager::Instance;
    if (!hud) return;
    if (countDownDisplay) countDownDisplay->text = UIManager::CountdownText(hud->remainingLuckyWheelCDTime);
    // Reaching zero re-enables the button and hides the countdown, and ends this polling until the
    // next lock.
    if (hud->remainingLuckyWheelCDTime <= 0) SetCoolDown(false);
}

// Finds the first segment whose running total is strictly above `v`, which relies on visiting the
// totals in ascending order. With totals 10 and 30, a draw of 10 falls in segment 1. A draw at or
// beyond the last total falls back to segment 0.
int LuckyWheel::IndexForDraw(float v) const {
    for (const auto& [index, cumulative] : rewardDict) {
        if (cumulative > v) {
            Log::Warning("CHECK INDEX WHEEL RESULT " + std::to_string(index));
            return index;
        }
    }
    return 0;
}

int LuckyWheel::GetSpinResult() {
    // An index within the table forces that segment and skips the draws; a negative one leaves the
    // result to chance.
    if (cheatIdx >= 0 && cheatIdx < static_cast<int>(rewardDict.size())) return cheatIdx;
    // For example, 80 and 40 give (100 - 40 + 80) / 2 = 70. The weights are therefore not plain
    // percentages: with even draws, a slice from 0 to 10 comes up about 2% of the time, but one
    // from 45 to 55 about 19%.
    const float r1 = Draw(0.0f, 100.0f);
    const float r2 = Draw(0.0f, 100.0f);
    // Two draws make a triangular distribution peaking at 50: the middle segments come up most.
    const float v = (100.0f - r2 + r1) * 0.5f;
    Log::Warning("CHECK RATE WHEEL RESULT " + Number(r1));
    Log::Warning("CHECK RATE WHEEL RESULT " + Number(r2));
    Log::Warning("CHECK RATE WHEEL RESULT " + Number(v));
    return IndexForDraw(v);
}

void LuckyWheel::onClickSpin() {
    if (isCD || isSpinning) {
        if (spinBtn) spinBtn->interactable = false;
        return;
    }
    engine::Ref<LuckyWheel> self(this);
    auto onFail = [self] {
        // No prize was drawn on this path, so the wheel goes back to its idle state and can be
        // tried again.
        if (self) {
            self->isCD = false;
            self->isSpinning = false;
            if (self->spinBtn) self->spinBtn->interactable = true;
            if (self->closeBtn) self->closeBtn->gameObject().SetActive(true);
        }
        Log::Warning("Can not Load Ads For Lucky Wheel");
    };
    RequestRewardedAd(
        [self] {
            if (self) self->OnSpinEarned();
        },
        [self] {
            if (self) self->OnAdClosed();
        },
        onFail);
}

void LuckyWheel::OnSpinEarned() {
    randomTime = spinTime;
    hitIdx = GetSpinResult();
    spinOwed_ = true;
    if (spinBtn) spinBtn->interactable = false;
    if (closeBtn) closeBtn->gameObject().SetActive(false);
    // The prize is the player's from the moment it is drawn: granted now, with the wheel's lock,
    // in one write of the stored preferences (gold and gems go to the save file at once), so
    // leaving the game during the spin or the prize animation neither loses nor repeats it.
    engine::Preferences::Batch together;
    // The wallet shows the prize when the wheel stops, not now (it would give the result away).
    if (UIManager* hud = UIManager::Instance) hud->HoldWallet();
    prizeHeld_ = true;
    GrantPrize(hitIdx);
    if (UIManager* hud = UIManager::Instance) {
        hud->remainingLuckyWheelCDTime = countDownTime;
        hud->SaveTimer();
    }
}

void LuckyWheel::OnAdClosed() {
    // The spin plays once the ad is off the screen, so the whole turn and the prize are seen.
    if (!spinOwed_) return;
    spinOwed_ = false;
    if (!isActiveAndEnabled()) {
        ShowPrizeInWallet();  // the prize is already granted; there is no spin to wait for
        return;
    }
    if (AudioManager::instance && SoundEvents::instance)
        AudioManager::instance->PlayLoopSfx(SoundEvents::instance->spinLoop);
    StartCoroutine(Spin(static_cast<float>(randomTime),
                        anglePerItem * static_cast<float>(hitIdx) + static_cast<float>(randomTime) * 360.0f));
}

// Turns the wheel from its present angle to -maxAngle over `duration`, following a randomly chosen
// curve, then releases the controls and shows the prize. With a duration of 0 the loop is skipped
// and the wheel jumps to its end.
engine::Routine LuckyWheel::Spin(float duration, float maxAngle) {
    isSpinning = true;
    float t = 0;
    const float z0 = wheel ? wheel->transform().eulerAngles().z : 0.0f;
    const engine::AnimationCurve* curve = nullptr;
    if (animationCurves.empty()) {
        Log::Error("LuckyWheel: no animation curve, the wheel turns evenly");
    } else {
        const int count = static_cast<int>(animationCurves.size());
        const int index = random ? random->Range(0, count) : engine::Random::Range(0, count);
        Log::Warning("Animation Curve No. : " + std::to_string(index));
        curve = &animationCurves[static_cast<std::size_t>(index)];
    }
    while (t < duration) {
        const float progress = t / duration;
        const float eased = curve ? curve->Evaluate(progress) : progress;
        // Interpolates from the fixed start z0: from 0 towards -1920, an eased value of 0.5 gives
        // -960.
        if (wheel) wheel->transform().SetEulerAngles({0.0f, 0.0f, z0 + eased * (-maxAngle - z0)});
        t += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The last frame usually stops short of the full duration, so the exact end angle is set to
    // line up with the drawn segment.
    if (wheel) wheel->transform().SetEulerAngles({0.0f, 0.0f, -maxAngle});
    isSpinning = false;
    if (AudioManager::instance && SoundEvents::instance)
        AudioManager::instance->StopLoopSfx(SoundEvents::instance->spinLoop);
    // The lock was stored with the prize; its countdown starts now that the wheel stands.
    if (UIManager::Instance) UIManager::Instance->TriggerLuckyWheelCD(countDownTime);
    SetCoolDown(true);
    if (closeBtn) closeBtn->gameObject().SetActive(true);
    Reward();
}

void LuckyWheel::ShowPrizeInWallet() {
    if (!prizeHeld_) return;
    prizeHeld_ = false;
    UIManager* hud = UIManager::Instance;
    if (!hud) return;
    const bool gems = hitIdx == 3 || hitIdx == 5;
    if (hitIdx == 0 || hitIdx == 2) hud->CountGoldUp(shownFrom_, shownTo_);
    if (gems) hud->CountGemsUp(shownFrom_, shownTo_);
    hud->ReleaseWallet();
    if (hitIdx != 1 && hitIdx != 4) hud->PopWallet(gems);
}

void LuckyWheel::Reward() {
    ShowPrizeInWallet();
    PlayUiSound(&SoundEvents::cashLuckyWheel);
    if (PrizeAnimation(hitIdx).empty()) return;
    StartCoroutine(PrizeTransition(hitIdx));
}

engine::Routine LuckyWheel::PrizeTransition(int index) {
    showingPrize_ = true;
    PlayUiSound(&SoundEvents::cashMoneyIdle);
    const std::string animation = PrizeAnimation(index);
    if (skgp) {
        skgp->SetEnabled(true);
        skgp->SetAnimation(0, animation, false);
        skgp->timeScale = 1.0f;
        co_await engine::WaitForSeconds{skgp->GetAnimationDuration(animation)};
        skgp->timeScale = 0.0f;
        skgp->SetEnabled(false);
    }
    showingPrize_ = false;
    // The wheel waits for its close button: a wheel that closed itself here went away under the
    // finger on its way to the close button, and the tap opened the Shop beneath.
}

IdleNumber LuckyWheel::PrizeGold(int index) {
    return index == 0 ? IdleNumber(90, 5) : index == 2 ? IdleNumber(10, 5) : IdleNumber(0, 0);
}

std::string LuckyWheel::PrizeLabel(int index) {
    switch (index) {
        case 0:
        case 2: return PrizeGold(index).ToString();
        case 1: return "x2 GOLD";
        case 3: return "100";
        case 4: return "x2 SPEED";
        case 5: return "20";
        default: return "";
    }
}

void LuckyWheel::ShowPrizeLabels() {
    for (int i = 0; i < kSegmentCount; ++i)
        if (engine::Text* text = prizeTexts[static_cast<std::size_t>(i)]) text->text = PrizeLabel(i);
}

void LuckyWheel::GrantPrize(int index) {
    GoldManager* wallet = GoldManager::instance;
    UIManager* hud = UIManager::Instance;
    const bool gems = index == 3 || index == 5;
    shownFrom_ = wallet ? (gems ? wallet->currentGem : wallet->currentGold) : IdleNumber();
    switch (index) {
        case 0: if (wallet) wallet->AddGold(PrizeGold(0)); break;
        case 1: if (hud) hud->OnClickX2Price(1); break;
        case 2: if (wallet) wallet->AddGold(PrizeGold(2)); break;
        case 3: if (wallet) wallet->AddGem(IdleNumber(100, 0)); break;
        case 4: if (hud) hud->OnBoostGameSpeed(1); break;
        case 5: if (wallet) wallet->AddGem(IdleNumber(20, 0)); break;
        default: break;
    }
    // Gold and gems count up with a pop when the wheel stops (ShowPrizeInWallet); the boosts show
    // in their own panels.
    shownTo_ = wallet ? (gems ? wallet->currentGem : wallet->currentGold) : IdleNumber();
}

}  // namespace game
