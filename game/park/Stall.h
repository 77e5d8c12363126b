#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/IdleNumber.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class GameObject;
class ParticleEffect;
class Transform;
}  // namespace engine

namespace game {

class MyAIPath;
class Sight;
class Stand;
class WaitingQueue1;

// A food area's stall: serves the front guests of its queue at its open stands, earns the food
// price and one experience award per guest, and sends each guest out, a third of them at once
// and the rest by way of one of the area's sights. Its model, stands and chefs grow with its level.
class Stall : public engine::Component {
public:
    ObjectTemplate floatingTextTemplate;              // the gold text shown at each sale
    WaitingQueue1* waitingQueue = nullptr;            // the stall's queue
    engine::Transform* exist = nullptr;               // the area's exit
    std::vector<Sight*> sightList;                    // the area's sights; at least one
    std::vector<Stand*> standList;                    // every stand the stall can use, in opening order
    std::vector<engine::GameObject*> stallModelList;  // models by model level (entry i = level i + 1)
    std::vector<engine::GameObject*> chefList;        // chef figures in the order they appear
    std::vector<engine::ParticleEffect*> lvUpEVfx;    // played on an upgrade that keeps the model
    std::vector<Stand*> currentStandList;             // stands in use: the first entries of standList
    std::vector<Sight*> currentSightList;             // kept for the scene layout; not read
    IdleNumber baseticketPrice{50, 0};                // food price of the area's price level
    IdleNumber currentTicketPrice{50, 0};             // base x (1 + the three bonus slots)
    std::array<float, 3> ticketPriceMultiplierList{0.0f, 0.0f, 0.0f};  // stall level, decorations 2 and 3
    float countDownTimer = 2.0f;     // seconds, from the cooking-speed level
    float currentCDTimer = 0.0f;     // seconds in use: countDownTimer x (1 - cdMultiplierList), at least 0.1
    float cdMultiplierList = 0.0f;   // decoration 4 fraction taken off the service time
    float defaultguestSpeed = 2.0f;  // units per second of a guest after paying
    float guestSpeed = 2.0f;         // units per second from the queue to a stand
    bool isX2 = false;               // the doubled-income boost is running

    void OnGuestArrivedAtFrontOfQueue();
    void TrySendGuestToStand();
    Stand* GetEmptyStand() const;
    IdleNumber GetCurrentPrice() const { return currentTicketPrice; }
    float GetCurrentCDTime() const { return currentCDTimer; }
    // The price a stall charges for `basePrice` with its three bonus slots, and the seconds a
    // meal takes for a cooking time with the kitchen's fraction: the formulas behind
    // currentTicketPrice and currentCDTimer, for figures worked out ahead of a purchase.
    static IdleNumber PriceWith(const IdleNumber& basePrice, const std::array<float, 3>& bonuses);
    static constexpr float kShortestServiceSeconds = 0.1f;
    static float ReducedServiceTime(float cookingTime, float fraction);
    // A stall-level row: model level, stands, chefs (0 = all), price bonus.
    void UpgradeStall(const std::vector<float>& data, bool isInit);
    void UpgradeLaneNLine(int lineSize);
    void AddAditionalLine(int count);
    void MaxOutLaneNLine();
    void UpdateTicketPrice(IdleNumber newPrice);
    // Bonus slot `index` (0 stall level, 1 and 2 decorations) = `percent`; 0 leaves the slot.
    void UpdateTicketPricePercentage(float percent, int index);
    void UpdateGuestSpeed(float newSpeed);
    void UpdateCDTimerPercentage(float percent);
    void UpdateStandCdTime(float newCd);

    void Start() override;

private:
    void FinishSale(Stand& stand, MyAIPath& guest);
    void RecomputePrice();
    void Leave(MyAIPath& guest);
    static void TurnTo(MyAIPath& guest, glm::vec3 eulerDegrees);

    engine::ScopedConnection frontConnection_;
    engine::ScopedConnection boostConnection_;  // follows the doubled-income boost
};

}  // namespace game
