/*
 * Keeps running totals of what happens in the live park. Subscriptions to the vehicle, queue and
 * booth events count guests who arrive, join a line or are sent out, while a look at each service
 * spot per frame infers sales and busy time from guests changing. Frame drives both halves:
 * without a vehicle it tries to attach, and with one it polls the spots. The totals carry on
 * across attachments, so a period is measured by subtracting two snapshots.
 */
#include "game/insight/ParkObserver.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/park/Booth.h"
#include "game/park/Stall.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/progression/AreaManager.h"

namespace game {

namespace {
// Frames between two searches for the park while none is attached (start-up, intro).
constexpr int kSearchEveryFrames = 15;
}  // namespace

// Leaves the counts alone, so totals survive a change of scene. The zeroed counter lets the next
// Frame search at once instead of waiting.
void ParkObserver::Detach() {
    connections_.clear();
    spots_.clear();
    vehicle_ = nullptr;
    framesUntilSearch_ = 0;
}

// The guest already on the stand becomes the starting point, so someone in service at attach time
// still counts as a sale on leaving.
void ParkObserver::Watch(Stand* stand, int area, Stall* stall, Booth* booth) {
    if (!stand) return;
    for (const Spot& spot : spots_)
        if (spot.stand.get() == stand) return;  // a stand listed twice counts once
    spots_.push_back({engine::Ref<Stand>(stand), stand->guest, area, engine::Ref<Stall>(stall), engine::Ref<Booth>(booth)});
}

void ParkObserver::TryAttach() {
    // The counter is tested before it drops: after a search sets it to 15, fifteen calls return
    // early and the sixteenth searches again.
    if (framesUntilSearch_-- > 0) return;
    framesUntilSearch_ = kSearchEveryFrames;
    // The park's own components, found directly: the gate's vehicle, its booths and the stalls.
    auto* vehicle = engine::SceneManager::FindObjectOfType<Transportation>(true);
    std::vector<Booth*> booths = engine::SceneManager::FindObjectsOfType<Booth>(true);
    std::vector<Stall*> stalls = engine::SceneManager::FindObjectsOfType<Stall>(true);
    // Attaching needs both the vehicle and a booth. Until then vehicle_ stays empty, so Frame
    // keeps trying.
    if (!vehicle || booths.empty()) return;
    // Old subscriptions must go before new ones are made, or one event would be counted twice.
    Detach();
    vehicle_ = vehicle;
    if (engine::Animator* animator = vehicle->anim) {
        connections_.emplace_back(animator->SubscribeEvent(
            "OnArrived", [this, vehicle] { counts_.guestsArriving += vehicle->spawnAmount; }, this));
    }
    for (Booth* booth : booths) {
        if (booth->waitingQueue) {
            connections_.emplace_back(booth->waitingQueue->OnGuestAdded.Subscribe([this] { ++counts_.joinedBoothQueues; }));
            // A pre-filled guest was counted as a join just before; it is an arrival of its own.
            connections_.emplace_back(booth->waitingQueue->OnGuestPreFilled.Subscribe([this] {
                --counts_.joinedBoothQueues;
                ++counts_.preFilledGuests;
            }));
        }
        connections_.emplace_back(booth->OnGuestSentOut.Subscribe([this] { ++counts_.sentOutAtAreas; }));
        for (Stand* stand : booth->standList) Watch(stand, -1, nullptr, booth);
    }
    // An area's id comes from its manager; stalls no manager claims take the scene's order.
    const auto managers = engine::SceneManager::FindObjectsOfType<AreaManager>(true);
    for (std::size_t i = 0; i < stalls.size(); ++i) {
        Stall* stall = stalls[i];
        int id = static_cast<int>(i);
        for (const AreaManager* area : managers)
            if (area && area->stall == stall) id = area->Id;
        // The id later indexes the per-area arrays in Frame, so a stall outside their range is not
        // watched at all.
        if (id < 0 || id >= static_cast<int>(counts_.servedAtStall.size())) continue;
        if (stall->waitingQueue) {
            connections_.emplace_back(stall->waitingQueue->OnGuestAdded.Subscribe([this] { ++counts_.joinedAreaQueues; }));
            connections_.emplace_back(stall->waitingQueue->OnGuestPreFilled.Subscribe([this] {
                --counts_.joinedAreaQueues;
                ++counts_.preFilledGuests;
            }));
        }
        for (Stand* stand : stall->standList) Watch(stand, id, stall, nullptr);
    }
}

void ParkObserver::Frame(double gameDelta) {
    if (!vehicle_) TryAttach();
    if (!vehicle_) return;
    for (Spot& spot : spots_) {
        Stand* stand = spot.stand.get();
        if (!stand) continue;
        // The pointer serves only for comparison with the last one and is never followed, so it
        // may outlive its guest.
        const void* guest = stand->guest;
        // A spot lets its guest go when the countdown ends: the sale has been made.
        if (spot.lastGuest && guest != spot.lastGuest) {
            if (spot.area < 0) {
                ++counts_.servedAtBooths;
                if (const Booth* booth = spot.booth.get())
                    counts_.goldAtBooths += booth->currentPrice.getValue() * (booth->isX2 ? 2.0 : 1.0);
            } else {
                const auto area = static_cast<std::size_t>(spot.area);
                ++counts_.servedAtStalls;
                ++counts_.servedAtStall[area];
                if (const Stall* stall = spot.stall.get())
                    counts_.goldAtStall[area] += stall->currentTicketPrice.getValue() * (stall->isX2 ? 2.0 : 1.0);
            }
        }
        spot.lastGuest = guest;
        // Sales are settled above this check, so a guest released as the spot closes still counts.
        // Only open time goes into the sums below.
        if (!stand->gameObject().activeInHierarchy()) continue;
        if (Stall* stall = spot.stall.get()) {
            const auto& open = stall->currentStandList;
            if (std::find(open.begin(), open.end(), stand) == open.end()) continue;
        }
        // Four open stall spots with one guest, in a frame of 0.02 s, add 0.08 to the stand
        // seconds and 0.02 to the busy seconds: 25% busy.
        const double busy = guest ? gameDelta : 0.0;
        if (spot.area < 0) {
            counts_.boothStandSeconds += gameDelta;
            counts_.boothBusySeconds += busy;
        } else {
            counts_.stallStandSeconds += gameDelta;
            counts_.stallBusySeconds += busy;
        }
    }
}

}  // namespace game
