#pragma once

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/economy/IdleNumber.h"
#include "game/park/ObjectTemplate.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class Lane;
class MyAIPath;
class Stand;
class WaitingQueue1;

// A ticket booth at the gate: serves the front guests of its queue at its stands, earns the
// ticket price and one experience award per guest, and sends each guest on to a food area's
// queue or out of the park.
class Booth : public engine::Component {
public:
    ObjectTemplate floatingTextTemplate;            // the gold text shown at each sale
    engine::GameObject* fence = nullptr;            // barrier hidden once the booth opens
    std::vector<Stand*> standList;                  // service spots, in order of preference
    engine::Transform* exist = nullptr;             // the park exit for guests leaving from here
    std::vector<WaitingQueue1*> nextWaitQueueList;  // the food areas' queues: Japan, China, Mexico
    Stand* decor1 = nullptr;                        // decoration spot where some guests pause
    WaitingQueue1* waitingQueue = nullptr;          // own queue, on the same object
    Lane* lane = nullptr;                           // own lane pieces, on the same object
    IdleNumber basePrice{70, 0};                    // ticket price of the booth's price level
    // Price charged: base x (1 + both bonus slots); the base price until the gate manager sets
    // one, so a guest served early (a pre-filled line) does not ride free.
    IdleNumber currentPrice{70, 0};
    std::array<float, 2> priceMultiplierList{0.0f, 0.0f};  // bonus fractions: decorations 2 and 3
    float countDownTimer = 6.0f;                           // seconds to sell one ticket
    bool isX2 = false;                                     // the doubled-income boost is running
    int totalAvailableNextWaitQueueList = 1;               // open areas, from the front of the list (1..3)
    // Raised when a ticket holder finds every open area's line full and is sent out of the park.
    engine::Event<Booth> OnGuestSentOut;

    void OnGuestArrivedAtFrontOfQueue();
    // Takes the front guest to the first free stand, if both exist.
    void TrySendGuestToStand();
    // A served guest joins an open area's queue, or leaves the park.
    void TrySendGuestToNextStalls(MyAIPath& guest);
    Stand* GetEmptyStand() const;
    void UpdateTicketPrice(IdleNumber newPrice);
    // Bonus slot `index` (0 or 1) = `percent`; 0 leaves the slot as it is.
    void UpdateTicketPricePercentage(float percent, int index);
    void UpdateCDTimer(float newCD);
    void UpgradeLaneNLine(int laneSize, int lineSize);
    void MaxOutLaneNLine();
    WaitingQueue1* GetQueue() const { return waitingQueue; }
    void UpdateTotalAvailableNextWaitQueueList();

    void Awake() override;
    void OnEnable() override;
    void Start() override;

private:
    void FinishSale(Stand& stand, MyAIPath& guest);
    void RecomputePrice();
    // The guest walks to `exist` and goes back to the pool there.
    void SendOut(MyAIPath& guest);

    engine::ScopedConnection frontConnection_;
    engine::ScopedConnection boostConnection_;  // follows the doubled-income boost
};

}  // namespace game
