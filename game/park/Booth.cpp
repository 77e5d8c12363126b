#include "game/park/Booth.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/park/ServicePayment.h"
#include "game/hud/UIManager.h"
#include "game/park/Lane.h"
#include "game/park/MyAIPath.h"
#include "game/park/Stand.h"
#include "game/park/StandDispatch.h"
#include "game/park/WaitingQueue1.h"

namespace game {

namespace {
constexpr float kDecorStopChance = 0.2f;   // share of served guests that pause at the decoration
constexpr float kDecorStopSeconds = 2.0f;  // how long they pause
constexpr int kMostOpenAreas = 3;
}  // namespace

// The price slots start at zero with the component, not here: a booth that opens late wakes
// only then, and must keep the decoration bonuses the gate manager gave every booth meanwhile.
void Booth::Awake() {
    if (WaitingQueue1* own = GetComponent<WaitingQueue1>()) waitingQueue = own;
    if (Lane* own = GetComponent<Lane>()) lane = own;
}

void Booth::OnEnable() {
    if (fence) fence->SetActive(false);
}

void Booth::Start() {
    if (waitingQueue) {
        frontConnection_ =
            waitingQueue->OnGuestArrivedAtFrontOfQueue.Subscribe([this] { OnGuestArrivedAtFrontOfQueue(); });
    }
    // Read on connect: opened while a boost runs, the first sale is already doubled.
    if (UIManager* hud = UIManager::Instance) {
        boostConnection_ =
            hud->WatchBoosts([this](const BoostState&, const BoostState& now) { isX2 = now.doubledIncome; });
    }
}

void Booth::OnGuestArrivedAtFrontOfQueue() {
    TrySendGuestToStand();
}

Stand* Booth::GetEmptyStand() const {
    for (Stand* stand : standList)
        if (stand && stand->guest == nullptr) return stand;
    return nullptr;
}

void Booth::TrySendGuestToStand() {
    SendFrontGuestToStand(*this, GetEmptyStand(), waitingQueue,
                          {.beforeWalk = {},
                           // The service time is read when the guest gets there, so an upgrade
                           // bought meanwhile counts.
                           .arrived =
                               [this](Stand& stand, MyAIPath& guest) {
                                   stand.StartCountDown(countDownTimer, [this, s = &stand, g = &guest] {
                                       FinishSale(*s, *g);
                                   });
                               },
                           .leave = [this](MyAIPath& guest) { SendOut(guest); },
                           .retry = [this] { TrySendGuestToStand(); }});
}

void Booth::FinishSale(Stand& stand, MyAIPath& guest) {
    stand.guest = nullptr;
    // The booth's own origin is the gate's, far from its kiosk, so the gold rises at the stand.
    PayForService(currentPrice, isX2, floatingTextTemplate, *this, stand.transform().position());

    const float u = engine::Random::value();
    if (u < kDecorStopChance && decor1 && decor1->gameObject().activeSelf() && decor1->guest == nullptr) {
        Stand* spot = decor1;
        spot->guest = &guest;
        engine::Transform* at = &spot->StandingPoint();
        guest.MoveTo(
            at->position(),
            [this, spot, &guest] {
                spot->StartCountDown(kDecorStopSeconds, [this, spot, &guest] {
                    TrySendGuestToNextStalls(guest);
                    spot->guest = nullptr;
                });
            },
            [this, spot, &guest] {
                guest.WarnWalkGivenUp(name() + " " + spot->name(), "leaves by the exit");
                if (spot->guest == &guest) spot->guest = nullptr;
                SendOut(guest);
            });
    } else {
        TrySendGuestToNextStalls(guest);
    }
    TrySendGuestToStand();
}

void Booth::TrySendGuestToNextStalls(MyAIPath& guest) {
    const int k = std::min(static_cast<int>(nextWaitQueueList.size()), totalAvailableNextWaitQueueList);
    // The draw is over the open areas with room, so a paying guest leaves the park only when
    // every open area's line is full.
    std::vector<WaitingQueue1*> withRoom;
    for (int i = 0; i < k; ++i)
        if (nextWaitQueueList[i] && nextWaitQueueList[i]->CanAddGuest()) withRoom.push_back(nextWaitQueueList[i]);
    if (withRoom.empty()) {
        OnGuestSentOut.Invoke();
        SendOut(guest);
        return;
    }
    withRoom[engine::Random::Range(0, static_cast<int>(withRoom.size()))]->AddGuest(guest);
}

void Booth::SendOut(MyAIPath& guest) {
    if (!exist) return;
    MyAIPath* leaving = &guest;
    guest.MoveTo(
        exist->position(), [leaving] { leaving->gameObject().SetActive(false); },
        [leaving] {
            // Out of sight of the player or not, the guest goes back to the pool.
            leaving->WarnWalkGivenUp("the exit", "goes back to the pool");
            leaving->gameObject().SetActive(false);
        });
}

void Booth::UpdateTicketPrice(IdleNumber newPrice) {
    basePrice = newPrice;
    RecomputePrice();
}

void Booth::UpdateTicketPricePercentage(float percent, int index) {
    if (percent == 0.0f) return;
    if (index < 0 || index >= static_cast<int>(priceMultiplierList.size())) {
        engine::Log::Warning("Booth " + name() + ": no price bonus slot " + std::to_string(index));
        return;
    }
    priceMultiplierList[index] = percent;
    RecomputePrice();
}

void Booth::RecomputePrice() {
    // Summed in single precision, as the balance figures were made.
    const float factor = 1.0f + priceMultiplierList[0] + priceMultiplierList[1];
    currentPrice = basePrice * IdleNumber(factor, 0);
}

void Booth::UpdateCDTimer(float newCD) {
    countDownTimer = newCD;
}

void Booth::UpgradeLaneNLine(int laneSize, int lineSize) {
    if (lane) lane->UpdateLaneSize(laneSize);
    if (waitingQueue) waitingQueue->UpdateLineSize(lineSize);
}

void Booth::MaxOutLaneNLine() {
    if (lane) lane->MaxOutLaneSize();
    if (waitingQueue) waitingQueue->MaxOutLineSize();
}

void Booth::UpdateTotalAvailableNextWaitQueueList() {
    totalAvailableNextWaitQueueList = std::min(totalAvailableNextWaitQueueList + 1, kMostOpenAreas);
}

}  // namespace game
