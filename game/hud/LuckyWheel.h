#pragma once

#include <array>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"

namespace engine {
class Button;
class GameObject;
class RandomGenerator;
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

// The six-segment prize wheel: one rewarded advertisement per spin, the prize drawn with
// weights and granted at the ad's reward, then, once the ad has closed, the wheel turns six
// rounds and lands on it; a 180-second lock follows that the HUD counts down in real time (and
// keeps across restarts).
//
// Sits on the popup's root; showing that object opens it. Build it inactive, set the links and
// lists, then activate it: the weights are summed when the component wakes.
class LuckyWheel : public engine::Component {
public:
    static constexpr int kSegmentCount = 6;
    static constexpr float kScaleInSeconds = 0.125f;

    // Easing curves of the spin (progress 0..1 to a fraction of the turn); one per spin, at random.
    std::vector<engine::AnimationCurve> animationCurves;
    engine::Text* countDownDisplay = nullptr;  // cooldown text inside the popup
    engine::Button* closeBtn = nullptr;        // its click handlers are the close action
    engine::Button* spinBtn = nullptr;         // bound by the scene to onClickSpin
    engine::GameObject* panel = nullptr;       // the window, scaled in on opening
    engine::GameObject* wheel = nullptr;       // turns about its z axis
    engine::SkeletonGraphic* skgp = nullptr;   // prize animations "money", "clock", "diamond", "rocket"

    // Segment weights.
    float rate_money_add_1 = 16;
    float rate_money_add_2 = 16;
    float rate_diamond_add_1 = 16;
    float rate_diamond_add_2 = 16;
    float rate_money_boost = 16;
    float rate_speed_boost = 16;

    float countDownTime = 180;  // s of real time the wheel is locked after a spin
    int cheatIdx = 0;           // 0 to 5 forces every spin onto that segment; other values draw
    int spinTime = 6;           // full rounds of a spin, and its length in s of game time

    std::map<int, float> rewardDict;  // segment -> cumulative weight, in segment order
    int hitIdx = 0;                   // the segment drawn for the current spin
    bool isCD = false;                // locked after a spin
    bool isSpinning = false;
    float anglePerItem = 0;           // degrees per segment
    int randomTime = 0;               // rounds and seconds of the current spin

    // Where the draws come from; null uses the engine's generator.
    engine::RandomGenerator* random = nullptr;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void onClickSpin();
    int GetSpinResult();
    // The segment a draw of `v` lands on: the first whose cumulative weight is above it, else 0.
    int IndexForDraw(float v) const;
    void SetCoolDown(bool cd);
    void Reward();

    // The prize animation of a segment ("" outside 0..5).
    static std::string PrizeAnimation(int index);
    // The gold a money segment pays (0 for the others).
    static IdleNumber PrizeGold(int index);
    // A segment's printed label: its gold in the player's number notation ("9M", "9e6"), its gem
    // count, or the boost it gives.
    static std::string PrizeLabel(int index);
    // Writes every segment's label into `prizeTexts` (on opening and when the notation changes).
    void ShowPrizeLabels();

    std::array<engine::Text*, kSegmentCount> prizeTexts{};  // the printed label of each segment

private:
    engine::Routine Spin(float duration, float maxAngle);
    engine::Routine PrizeTransition(int index);
    void GrantPrize(int index);
    float Draw(float min, float max);
    // The ad's reward: the draw, the prize and the lock. Its close: the spin.
    void OnSpinEarned();
    void OnAdClosed();

    bool spinOwed_ = false;      // a spin was earned and waits for the ad to close
    bool showingPrize_ = false;  // the prize animation plays
    // The wallet's count before and after the drawn prize, shown when the wheel stops.
    bool prizeHeld_ = false;
    IdleNumber shownFrom_;
    IdleNumber shownTo_;
    void ShowPrizeInWallet();
};

}  // namespace game
