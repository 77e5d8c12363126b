/*
 * Runs an endless cycle of rest and travel for a tappable gold offer. Rest holds the object at its
 * start and then sets allowRun; Update sees that and calls Run, whose finished tween starts the
 * next rest. A paid claim breaks into the cycle at any point: it adds the gold, raises the offer,
 * stops the tween and begins a new rest. The visible celebration follows separately through
 * RewardBeat.
 */
#include "game/hud/AdsIdleOnScreen.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraSystem.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/RewardBeat.h"
#include "game/hud/RewardedAdRequest.h"
#include "game/services/AdsService.h"
#include "game/hud/UIManager.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {
namespace {

// Level 7 becomes 7 × 10^0. Without a UserLevel the factor is 0, which makes the first offer 0 and
// adds nothing after a claim.
IdleNumber PlayerLevel() { return IdleNumber(UserLevel::Instance ? UserLevel::Instance->level : 0, 0); }

}  // namespace

const IdleNumber AdsIdleOnScreen::kMoneyCap{10, 6};

void AdsIdleOnScreen::Awake() {
    pathList.clear();
    // Null points are left out, so the curve joins their neighbours directly.
    for (engine::Transform* point : targetList)
        if (point) pathList.push_back(point->position());
}

void AdsIdleOnScreen::Start() {
    // The level is multiplied in once, here: at level 3 the default 100,000 becomes 300,000, and
    // above level 100 the cap of 10,000,000 takes over.
    CreateBaseRewardMoney(kMoneyCap);
    ShowMoney();
    StartRest();
}

void AdsIdleOnScreen::Update() {
    // allowRun stays true during a run, so isRunning is what keeps a new tween from starting every
    // frame.
    if (!isRunning && allowRun) Run();
}

void AdsIdleOnScreen::CreateBaseRewardMoney(IdleNumber maxVal) {
    moneyValue = moneyValue * PlayerLevel();
    if (moneyValue > maxVal) moneyValue = maxVal;
}

void AdsIdleOnScreen::UpdateRewardMoney(IdleNumber maxVal) {
    // Growth is added, not multiplied: at level 3 a claim adds 10,000 × 3, taking an offer of
    // 300,000 to 330,000. The level is read afresh at each claim.
    IdleNumber gain = moneyGainValue * PlayerLevel();
    moneyValue = moneyValue + gain;
    if (moneyValue > maxVal) moneyValue = maxVal;
}

void AdsIdleOnScreen::ShowMoney() {
    if (moneyDisplay) moneyDisplay->text = moneyValue.ToString();
}

void AdsIdleOnScreen::StartRest() {
    // One rest at a time: a claim during a rest starts the rest over.
    if (rest_) StopCoroutine(rest_);
    rest_ = StartCoroutine(Rest());
}

engine::Routine AdsIdleOnScreen::Rest() {
    allowRun = false;
    isRunning = false;
    if (startPos) transform().SetPosition(startPos->position());
    // Game time, so the rest stands still while the game is paused, unlike the run itself.
    co_await engine::WaitForSeconds{cooldown};
    allowRun = true;
}

void AdsIdleOnScreen::Run() {
    isRunning = true;
    // The tween's callback fires much later, so it holds a handle that reads null if the component
    // has gone by then.
    engine::Ref<AdsIdleOnScreen> self(this);
    // The run is real time, so a faster game does not hurry the reward past the player.
    engine::Tween::Path(transform(), pathList, duration, engine::PathType::CatmullRom, engine::PathMode::Full3D,
                        kPathResolution)
        .SetEase(engine::Ease::Linear)
        .SetUpdate(true)
        .SetLink(gameObject())
        .OnComplete([self] {
            if (self) self->StartRest();
        });
}

void AdsIdleOnScreen::OnClikAds() {
    engine::Ref<AdsIdleOnScreen> self(this);
    RequestRewardedAd(
        [self] {
            if (!self) return;
            if (GoldManager::instance) {
                // Kept so the wallet display can count from the old balance to the new one.
                IdleNumber before = GoldManager::instance->currentGold;
                GoldManager::instance->AddGold(self->moneyValue);
                if (UIManager::Instance) UIManager::Instance->CountGoldUp(before, GoldManager::instance->currentGold);
            }
            if (UIManager::Instance) UIManager::Instance->PopWallet();
            // Must follow the payment above, so the claim pays the amount that was on display and
            // only the next offer is larger.
            self->UpdateRewardMoney(kMoneyCap);
            // An unfinished run would keep moving the object away from the start position where
            // the rest puts it.
            engine::Tween::Kill(self->transform());
            self->StartRest();
            self->ShowMoney();
            // The coins burst and ring where the player sees them: once the ad has closed.
            RewardBeat::Play([self] {
                // Checked again because the component may have been destroyed between the payment
                // and this later beat.
                if (!self) return;
                self->StartCoroutine(self->RewardAnimation());
                if (AudioManager::instance && SoundEvents::instance)
                    AudioManager::instance->PlayOneShot(SoundEvents::instance->cashMoneyIdle, glm::vec3(0.0f));
            });
        },
        {}, [] { engine::Log::Warning("Can not Load Ads For Idle Money"); });
}

engine::Routine AdsIdleOnScreen::RewardAnimation() {
    if (!rewardAnim) co_return;
    rewardAnim->SetEnabled(true);
    rewardAnim->SetAnimation(0, kRewardAnimation, false);
    rewardAnim->timeScale = 1.0f;
    // Waits out one pass of the animation, which does not loop, before hiding it; the next claim
    // restarts it from the beginning at normal speed.
    co_await engine::WaitForSeconds{rewardAnim->GetAnimationDuration(kRewardAnimation)};
    rewardAnim->timeScale = 0.0f;
    rewardAnim->SetEnabled(false);
}

}  // namespace game

