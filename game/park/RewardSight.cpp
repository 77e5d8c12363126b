/*
 * Runs a cycle of tap, payout and rest. A tap draws a multiplier, adds that many food prices to
 * the wallet, shows the amount as floating text, then locks the button and starts the coroutine
 * that unlocks it after a random wait. The same coroutine also runs once from Start, without a
 * tap.
 */
#include "game/park/RewardSight.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/economy/GoldManager.h"
#include "game/hud/FloatingText.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game {

namespace {
constexpr int kFewestPrices = 5;   // the reward is this many food prices at least
constexpr int kMostPrices = 10;    // and at most
constexpr int kShortestRest = 25;  // seconds before the next tap, at least
constexpr int kLongestRest = 34;   // and at most
}  // namespace

void RewardSight::Start() {
    if (rewardBttn) clickConnection_ = rewardBttn->onClick.Subscribe([this] { OnClickRewardBttn(); });
    StartCoroutine(ResetReward());
}

void RewardSight::OnClickRewardBttn() {
    if (AudioManager::instance && SoundEvents::instance)
        AudioManager::instance->PlayOneShot(SoundEvents::instance->cashMoneyIdle, glm::vec3(0.0f));
    // The upper bound of the draw is excluded, so the + 1 lets 10 come up. A price of 20 and a
    // draw of 7 pay 140.
    const int k = engine::Random::Range(kFewestPrices, kMostPrices + 1);
    IdleNumber amount = price * IdleNumber(k, 0);
    if (GoldManager::instance) GoldManager::instance->AddGold(amount);
    if (engine::GameObject* text = floatingTextTemplate.Instantiate(&gameObject(), transform().position())) {
        if (FloatingText* floating = text->GetComponent<FloatingText>()) floating->offset += offset;
        FloatingText::SetAmount(*text, amount);
    }
    SetInteractable(false);
    StartCoroutine(ResetReward());
}

engine::Routine RewardSight::ResetReward() {
    const int wait = engine::Random::Range(kShortestRest, kLongestRest + 1);
    co_await engine::WaitForSeconds{static_cast<float>(wait)};
    SetInteractable(true);
}

void RewardSight::SetInteractable(bool on) {
    if (rewardBttn) rewardBttn->interactable = on;
}

}  // namespace game
