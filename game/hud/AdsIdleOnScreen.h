#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/CallbackScope.h"
#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"

namespace engine {
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine

namespace game {

// A tappable reward that travels across the screen on a curved path, rests, and travels again.
// A tap offers a rewarded advertisement that pays gold; the offer grows with the player level
// and with every claim, up to 10,000,000. Sits on the travelling object itself.
//
// Build it inactive, set `startPos` and `targetList`, then activate it: the path is read when
// the component wakes.
class AdsIdleOnScreen : public engine::Component {
public:
    static constexpr const char* kRewardAnimation = "animation";
    static constexpr int kPathResolution = 10;
    static const IdleNumber kMoneyCap;  // 10 × 10^6

    engine::Text* moneyDisplay = nullptr;          // the amount offered
    engine::SkeletonGraphic* rewardAnim = nullptr;  // played when a reward is paid
    engine::Transform* startPos = nullptr;          // where the object waits between runs
    std::vector<engine::Transform*> targetList;     // the path's points, in order
    float duration = 60;   // s of real time of one run along the path
    float cooldown = 10;   // s of game time of the rest between runs
    IdleNumber moneyValue{10, 4};      // the offer: 100,000 before the level is applied
    IdleNumber moneyGainValue{10, 3};  // growth per claim and per player level
    bool allowRun = true;   // a run may start
    bool isRunning = false;  // a run is under way
    std::vector<glm::vec3> pathList;  // world positions of targetList, taken when created

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnClikAds();
    // The first offer: moneyValue × the player level, capped at `maxVal`.
    void CreateBaseRewardMoney(IdleNumber maxVal);
    // After a claim: moneyValue + moneyGainValue × the player level, capped at `maxVal`.
    void UpdateRewardMoney(IdleNumber maxVal);

private:
    // The callbacks this component hands to the ads or the store; cancelled when it goes.
    engine::CallbackScope serviceCallbacks_;
    engine::Routine Rest();
    engine::Routine RewardAnimation();
    void StartRest();
    void Run();
    void ShowMoney();

    engine::CoroutineHandle rest_;
};

}  // namespace game
