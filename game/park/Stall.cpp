/*
 * Takes guests from the waiting queue to a stand and out again, and keeps the stall's price,
 * cooking time and equipment current. The countdown at the stand ends in FinishSale, which takes
 * the payment, sends the guest to a sight or the exit and tries the next guest. Upgrades only
 * change values and lists that these steps read later, except that added stands trigger a new
 * attempt at once. A visit ends with the guest deactivated, which hands it back to the pool.
 */
#include "game/park/Stall.h"

#include <algorithm>
#include <string>

#include "engine/anim/ParticleEffect.h"
#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/park/ServicePayment.h"
#include "game/hud/UIManager.h"
#include "game/park/MyAIPath.h"
#include "game/park/NPCAnim.h"
#include "game/park/RandomSkin.h"
#include "game/park/Sight.h"
#include "game/park/Stand.h"
#include "game/park/StandDispatch.h"
#include "game/park/WaitingQueue1.h"

namespace game {

namespace {
constexpr int kLeaveAtOnceInHundred = 34;  // guests in a hundred that skip the sights
constexpr float kTurnSeconds = 0.2f;
constexpr std::size_t kStallRowEntries = 4;
}  // namespace

void Stall::Start() {
    // Opens the first stand unless UpgradeStall has already filled the list.
    if (currentStandList.empty() && !standList.empty()) currentStandList.push_back(standList.front());
    if (waitingQueue) {
        frontConnection_ =
            waitingQueue->OnGuestArrivedAtFrontOfQueue.Subscribe([this] { OnGuestArrivedAtFrontOfQueue(); });
    }
    // Read on connect: opened while a boost runs, the first sale is already doubled.
    if (UIManager* hud = UIManager::Instance) {
        boostConnection_ =
            hud->WatchBoosts([this](const BoostState&, const BoostState& now) { isX2 = now.doubledIncome; });
    }
    currentTicketPrice = baseticketPrice;
}

void Stall::OnGuestArrivedAtFrontOfQueue() {
    TrySendGuestToStand();
}

// Looks only at opened stands, in list order; null means none is free. A stand is taken while its
// guest pointer is set.
Stand* Stall::GetEmptyStand() const {
    for (Stand* stand : currentStandList)
        if (stand && stand->guest == nullptr) return stand;
    return nullptr;
}

// Tried when a guest reaches the front, a sale ends or stands are added, because a waiting guest
// and a free stand can turn up in either order.
void Stall::TrySendGuestToStand() {
    SendFrontGuestToStand(*this, GetEmptyStand(), waitingQueue,
                          {.beforeWalk = [this](MyAIPath& guest) { guest.SetMaxSpeed(guestSpeed); },
                           .arrived =
                               [this](Stand& stand, MyAIPath& guest) {
                                   TurnTo(guest, stand.StandingPoint().eulerAngles());
                                   stand.StartCountDown(currentCDTimer, [this, s = &stand, g = &guest] {
                                       FinishSale(*s, *g);
                                   });
                               },
                           .leave =
                               [this](MyAIPath& guest) {
                                   // Guests are pooled, so the speed set for the walk to the stand
                                   // must not stay with them into the next visit.
                                   guest.SetMaxSpeed(defaultguestSpeed);
                                   Leave(guest);
                               },
                           .retry = [this] { TrySendGuestToStand(); }});
}

// The stand is freed first, so the TrySendGuestToStand at the end can reuse it while this guest
// walks off. Price and boost are read now, so a boost that begins during cooking still doubles the
// sale.
void Stall::FinishSale(Stand& stand, MyAIPath& guest) {
    stand.guest = nullptr;
    PayForService(currentTicketPrice, isX2, floatingTextTemplate, *this);
    guest.SetMaxSpeed(defaultguestSpeed);

    const int r = engine::Random::Range(0, 100);
    // The max keeps the range from being empty when there are no sights. The draw is then 0, which
    // fails the size check below and leaves sight null.
    const int s = engine::Random::Range(0, std::max(1, static_cast<int>(sightList.size())));
    RandomSkin* skin = guest.GetComponent<RandomSkin>();
    NPCAnim* animation = guest.GetComponent<NPCAnim>();
    Sight* sight = s < static_cast<int>(sightList.size()) ? sightList[s] : nullptr;
    // An area without sights (or a guest that cannot jump) sends everyone straight out rather
    // than leaving a guest standing at a sight for good.
    if (r < kLeaveAtOnceInHundred || !sight) {
        if (skin) skin->FinishEmote(false);
        Leave(guest);
    } else {
        if (skin) skin->FinishEmote(true);
        MyAIPath* visitor = &guest;
        // Arrival leads to the turn and the jump, and the end of the jump to Leave; a walk that
        // fails goes to Leave directly.
        guest.MoveTo(
            sight->GetRandomStandPos(),
            [this, visitor, sight, animation] {
                TurnTo(*visitor, sight->GetLookDirection(visitor->transform().position()));
                if (animation) {
                    animation->PlayJumpAnim([this, visitor] { Leave(*visitor); });
                } else {
                    Leave(*visitor);
                }
            },
            [this, visitor, sight] {
                visitor->WarnWalkGivenUp("the sight " + sight->name(), "leaves by the exit");
                Leave(*visitor);
            });
    }
    TrySendGuestToStand();
}

// Both outcomes of the last walk deactivate the guest, since the pool does not count an active one
// as free. Without an exit point this happens on the spot.
void Stall::Leave(MyAIPath& guest) {
    MyAIPath* leaving = &guest;
    if (!exist) {
        leaving->gameObject().SetActive(false);
        return;
    }
    guest.MoveTo(
        exist->position(), [leaving] { leaving->gameObject().SetActive(false); },
        [leaving] {
            leaving->WarnWalkGivenUp("the exit", "goes back to the pool");
            leaving->gameObject().SetActive(false);
        });
}

void Stall::TurnTo(MyAIPath& guest, glm::vec3 eulerDegrees) {
    engine::Tween::Rotate(guest.transform(), eulerDegrees, kTurnSeconds);
}

// A row holds, in order, the model number counted from 1, the number of stands, the number of
// chefs and the price bonus for slot 0. A row that is too short is refused whole, while a bad
// model number is logged and the rest still applies.
void Stall::UpgradeStall(const std::vector<float>& data, bool isInit) {
    if (data.size() < kStallRowEntries) {
        engine::Log::Error("Stall " + name() + ": stall level row with " + std::to_string(data.size()) +
                           " entries, 4 needed");
        return;
    }
    const int model = static_cast<int>(data[0]) - 1;
    if (model >= 0 && model < static_cast<int>(stallModelList.size()) && stallModelList[model]) {
        // Changing the model plays no effects; they are for a level that keeps the model, outside
        // the initial setup.
        if (!stallModelList[model]->activeSelf()) {
            for (engine::GameObject* m : stallModelList)
                if (m) m->SetActive(false);
            stallModelList[model]->SetActive(true);
        } else if (!isInit) {
            for (engine::ParticleEffect* effect : lvUpEVfx)
                if (effect) effect->Play();
        }
    } else {
        engine::Log::Error("Stall " + name() + ": no stall model for level " + std::to_string(model + 1));
    }

    int stands = static_cast<int>(data[1]);
    if (stands > static_cast<int>(standList.size())) {
        engine::Log::Error("Stall " + name() + ": " + std::to_string(stands) + " stands asked, " +
                           std::to_string(standList.size()) + " placed");
        stands = static_cast<int>(standList.size());
    }
    // One more stand is appended, a bigger step refills the list from the front: with 1 open,
    // asking for 2 adds standList[1] and asking for 4 takes the first four. A smaller number
    // closes nothing.
    if (static_cast<int>(currentStandList.size()) < stands) {
        if (static_cast<int>(currentStandList.size()) == stands - 1) {
            currentStandList.push_back(standList[stands - 1]);
        } else {
            currentStandList.assign(standList.begin(), standList.begin() + stands);
        }
        TrySendGuestToStand();
    }

    const int chefs = static_cast<int>(data[2]);
    if (chefs > static_cast<int>(chefList.size())) {
        engine::Log::Error("Stall " + name() + ": " + std::to_string(chefs) + " chefs asked, " +
                           std::to_string(chefList.size()) + " placed");
    }
    // Zero means every chef, not none. Chefs are only switched on here, so a lower count hides
    // nobody.
    const int shown =
        chefs == 0 ? static_cast<int>(chefList.size()) : std::min(chefs, static_cast<int>(chefList.size()));
    for (int i = 0; i < shown; ++i)
        if (chefList[i]) chefList[i]->SetActive(true);

    UpdateTicketPricePercentage(data[3], 0);
}

void Stall::UpgradeLaneNLine(int lineSize) {
    if (waitingQueue) waitingQueue->UpdateLineSize(lineSize);
}

void Stall::AddAditionalLine(int count) {
    if (waitingQueue) waitingQueue->AddAditionalLine(count);
}

void Stall::MaxOutLaneNLine() {
    if (waitingQueue) waitingQueue->MaxOutLineSize();
}

void Stall::UpdateTicketPrice(IdleNumber newPrice) {
    baseticketPrice = newPrice;
    RecomputePrice();
}

void Stall::UpdateTicketPricePercentage(float percent, int index) {
    // Zero means no change, so it cannot clear an earlier bonus. Any other value replaces the
    // slot's bonus and is not added to it.
    if (percent == 0.0f) return;
    if (index < 0 || index >= static_cast<int>(ticketPriceMultiplierList.size())) {
        engine::Log::Warning("Stall " + name() + ": no price bonus slot " + std::to_string(index));
        return;
    }
    ticketPriceMultiplierList[index] = percent;
    RecomputePrice();
}

// Bonuses add up and do not compound: a base of 100 with 0.5, 0.25 and 0 has the factor 1.75 and
// gives 175.
IdleNumber Stall::PriceWith(const IdleNumber& basePrice, const std::array<float, 3>& bonuses) {
    // Summed in single precision in this order, as the balance figures were made.
    float factor = bonuses[0] + 1.0f;
    factor += bonuses[1];
    factor += bonuses[2];
    return basePrice * IdleNumber(factor, 0);
}

void Stall::RecomputePrice() {
    currentTicketPrice = PriceWith(baseticketPrice, ticketPriceMultiplierList);
}

void Stall::UpdateGuestSpeed(float newSpeed) {
    guestSpeed = newSpeed;
}

// Worked out from the full countDownTimer each time, so repeated calls replace the reduction and
// do not stack.
void Stall::UpdateCDTimerPercentage(float percent) {
    cdMultiplierList = percent;
    currentCDTimer = ReducedServiceTime(countDownTimer, cdMultiplierList);
}

void Stall::UpdateStandCdTime(float newCd) {
    countDownTimer = newCd;
    currentCDTimer = ReducedServiceTime(newCd, cdMultiplierList);
}

// The kitchen decoration is sold as a speed-up, so its fraction shortens the cooking time; a
// meal still takes a moment however much the fractions add up to.
float Stall::ReducedServiceTime(float cookingTime, float fraction) {
    // A cooking time of 10 with a fraction of 0.25 gives 7.5. From a fraction of 1 upwards the
    // product is zero or less, and the minimum is returned.
    return std::max(kShortestServiceSeconds, (1.0f - fraction) * cookingTime);
}

}  // namespace game
