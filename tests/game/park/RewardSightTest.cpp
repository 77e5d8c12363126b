/*
 * Follows a reward point through its cycle: a tap pays gold and shows the amount, then the button
 * rests before it can be pressed again. The fixture supplies the gold and level components that
 * the tests read the results from, and a world-space button that starts off. Each test sets a
 * price and runs a frame before tapping. Time is simulated, so the long rests cost only frames,
 * and the cycle test presses the button while the others call the click handler directly.
 */
#include "game/park/RewardSight.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "ParkTestWorld.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "game/services/StandardSoundBank.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Text.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/hud/FloatingText.h"
#include "game/services/AudioManager.h"
#include "game/services/SoundEvents.h"

namespace game::test {
namespace {

class RewardSightTest : public ParkTestWorld {
protected:
    RewardSightTest() {
        gold = &engine::GameObject::Create("gold").AddComponent<GoldManager>();
        level = &engine::GameObject::Create("level").AddComponent<UserLevel>();
        engine::GameObject& object = engine::GameObject::Create("reward");
        object.transform().SetPosition({4, 0, 4});
        engine::Canvas& canvas =
            engine::DefaultControls::CreateWorldCanvas("canvas", &object, {200, 200}, 0.01f);
        button = &engine::DefaultControls::CreateButton("button", &canvas.gameObject(), "$");
        button->interactable = false;
        // The fields below are filled in after the component is added, so this must be finished
        // before a test runs its first frame.
        reward = &object.AddComponent<RewardSight>();
        reward->rewardBttn = button;
        reward->offset = {0, 1, 0};
        reward->floatingTextTemplate = ObjectTemplate([](engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& text = engine::GameObject::Create("gold text", parent);
            FloatingText& floating = text.AddComponent<FloatingText>();
            floating.randomizeIntensity = glm::vec3(0.0f);
            engine::DefaultControls::CreateText("label", &text, "");
            return text;
        });
    }

    // Seconds until the button can be pressed again, at most 40.
    double WaitUntilTappable() {
        // Time moves in steps of 1/30 second, so the result can be slightly longer than the rest
        // itself. The cap lies above the longest rest of 34 seconds: a button that stays off gives
        // about 40 and fails the upper bound instead of looping forever.
        const double from = engine::Time::time();
        while (!button->interactable && engine::Time::time() - from < 40.0) Frames(1);
        return engine::Time::time() - from;
    }

    GoldManager* gold = nullptr;
    UserLevel* level = nullptr;
    engine::Button* button = nullptr;
    RewardSight* reward = nullptr;
};

TEST_F(RewardSightTest, PaysFiveToTenPricesThenRestsTwentyFiveToThirtyFourSeconds) {
    reward->SetPrice(IdleNumber(50, 0));
    Frames(1);
    const double firstRest = WaitUntilTappable();
    EXPECT_GE(firstRest, 25.0 - 1e-6);
    EXPECT_LE(firstRest, 34.0 + 2.0 / kFps);

    std::set<int> rewards;
    std::set<int> rests;
    double before = 0.0;
    for (int i = 0; i < 40; ++i) {
        button->Press();
        // One payment is the growth of the total since the last tap, which is why `before` is
        // updated each round.
        const int paid = static_cast<int>(std::lround(gold->currentGold.getValue() - before));
        before = gold->currentGold.getValue();
        EXPECT_EQ(paid % 50, 0);
        rewards.insert(paid);
        EXPECT_FALSE(button->interactable);
        button->Press();  // resting: no second payment
        EXPECT_EQ(gold->currentGold.getValue(), before);
        const double rest = WaitUntilTappable();
        // Adding 0.5 before the cut rounds to the nearest second, which removes the frame delay:
        // 25.03 becomes 25 and 34.03 becomes 34.
        rests.insert(static_cast<int>(rest + 0.5));
    }
    // At a price of 50, five prices are 250 and ten are 500. Both ends must actually turn up
    // within the 40 taps, whereas the rests only have to stay inside their bounds.
    EXPECT_EQ(*rewards.begin(), 250);
    EXPECT_EQ(*rewards.rbegin(), 500);
    EXPECT_GE(*rests.begin(), 25);
    EXPECT_LE(*rests.rbegin(), 34);
    EXPECT_EQ(level->experience, 0.0f);  // rewards grant no experience
}

TEST_F(RewardSightTest, FloatingTextShowsTheAmountAboveThePointAndGoes) {
    reward->SetPrice(IdleNumber(2, 3));
    Frames(1);
    reward->OnClickRewardBttn();
    engine::GameObject* text = reward->gameObject().FindChild("gold text");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->GetComponentInChildren<engine::Text>()->text;
    // Gold started at zero, so the total equals this one payment, and the text can be checked
    // without knowing which multiple was drawn.
    EXPECT_EQ(shown, IdleNumber(gold->currentGold).ToString());
    Frames(1);
    // Its own offset (0, 2, 0) plus the reward point's (0, 1, 0), no jitter in this template.
    EXPECT_NEAR(text->transform().position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(text->transform().position().x, 4.0f, 1e-4f);
    // Only the text's removal by this time is checked, not how long it stays visible.
    Run(3.1);
    EXPECT_EQ(reward->gameObject().FindChild("gold text"), nullptr);
}

TEST_F(RewardSightTest, TapPlaysTheCashSoundWhenThereIsAnAudioManager) {
    reward->SetPrice(IdleNumber(50, 0));
    Frames(1);
    reward->OnClickRewardBttn();  // no audio manager: pays all the same
    EXPECT_GT(gold->currentGold.getValue(), 0.0);

    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer is taken before the move below, which leaves `backend` empty.
    engine::RecordingAudioBackend* recorder = backend.get();
    engine::AudioSystem& audio = engine.AddSystem<engine::AudioSystem>(900, std::move(backend));
    game::StandardSoundBank::Load(audio);
    engine::GameObject& sound = engine::GameObject::Create("audio");
    SoundEvents& events = sound.AddComponent<SoundEvents>();
    events.cashMoneyIdle = audio.FindEvent("cashMoneyIdle");
    // Added last, when its object already carries the sound events with the cash event filled in.
    sound.AddComponent<AudioManager>();
    // Calls the handler directly because the button is resting, and a press would do nothing.
    reward->OnClickRewardBttn();
    Frames(2);
    // One start for two taps: the earlier tap without a manager must not leave a sound waiting.
    EXPECT_EQ(recorder->Count(engine::RecordedAudioEvent::Kind::Started, "cashMoneyIdle"), 1);
}

}  // namespace
}  // namespace game::test
