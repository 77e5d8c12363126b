/*
 * Measures how guests flow through the park and names the stage that limits income. Frame attaches
 * to the park when it finds one: TryAttach subscribes to arrivals and queue joins and lists the
 * service spots through Watch. After that, events raise the guest counts, while Frame polls the
 * spots for sales and for busy time. The counts keep growing across attachments, so a stretch of
 * play is the difference of two StageCounts, which FindLimitingStage can judge.
 */
#include "ParkObserver.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/park/Booth.h"
#include "game/park/Stall.h"
#include "game/park/Stand.h"
#include "game/park/Transportation.h"
#include "game/park/WaitingQueue1.h"
#include "game/progression/AreaManager.h"

namespace sim {

namespace {
// Frames between two searches for the park while none is attached (start-up, intro).
constexpr int kSearchEveryFrames = 15;
// Share of the guests a stage loses before it counts as the one that holds income back.
constexpr double kLossThreshold = 0.05;
// Share of the time a stage's service spots hold a guest at which it serves all it can.
constexpr double kBusyThreshold = 0.9;

// An empty stage gives 0 instead of a division by zero, so it shows neither losses nor busy time.
double Ratio(double part, double whole) { return whole > 0.0 ? part / whole : 0.0; }
}  // namespace

// With 10 arrivals and 7 joins, 3 guests were turned away. On the difference of two samples, joins
// can exceed arrivals when guests arrived before the stretch began, and the floor at 0 keeps that
// from becoming a negative loss.
long long StageCounts::turnedAwayAtGate() const { return std::max(0LL, guestsArriving - joinedBoothQueues); }
double StageCounts::boothUtilisation() const { return Ratio(boothBusySeconds, boothStandSeconds); }
double StageCounts::stallUtilisation() const { return Ratio(stallBusySeconds, stallStandSeconds); }

// Subtracts the earlier sample e field by field. The ratios and losses must be computed on the
// result, as differences of ratios would not describe the stretch.
StageCounts StageCounts::operator-(const StageCounts& e) const {
    StageCounts d;
    d.guestsArriving = guestsArriving - e.guestsArriving;
    d.preFilledGuests = preFilledGuests - e.preFilledGuests;
    d.joinedBoothQueues = joinedBoothQueues - e.joinedBoothQueues;
    d.servedAtBooths = servedAtBooths - e.servedAtBooths;
    d.joinedAreaQueues = joinedAreaQueues - e.joinedAreaQueues;
    d.sentOutAtAreas = sentOutAtAreas - e.sentOutAtAreas;
    d.servedAtStalls = servedAtStalls - e.servedAtStalls;
    for (std::size_t i = 0; i < servedAtStall.size(); ++i) d.servedAtStall[i] = servedAtStall[i] - e.servedAtStall[i];
    d.boothStandSeconds = boothStandSeconds - e.boothStandSeconds;
    d.boothBusySeconds = boothBusySeconds - e.boothBusySeconds;
    d.stallStandSeconds = stallStandSeconds - e.stallStandSeconds;
    d.stallBusySeconds = stallBusySeconds - e.stallBusySeconds;
    return d;
}

// Tests in order of evidence: guests lost at a stage first, then spots that are nearly full, and
// arrivals when neither applies. The loss at the gate is a share of arriving guests, that at the
// areas a share of guests served at the booths.
LimitingStage FindLimitingStage(const StageCounts& c) {
    char text[256];
    const double gateLoss = Ratio(static_cast<double>(c.turnedAwayAtGate()), static_cast<double>(c.guestsArriving));
    const double areaLoss = Ratio(static_cast<double>(c.turnedAwayAtAreas()), static_cast<double>(c.servedAtBooths));
    // The larger loss wins and a tie goes to the booths. With 6% lost at the gate and 9% at the
    // areas this test fails, although 6% is over the threshold, and the next one reports the
    // stalls.
    if (gateLoss >= kLossThreshold && gateLoss >= areaLoss) {
        std::snprintf(text, sizeof text,
                      "%.0f%% of the arriving guests found the booth queues full (booth spots busy %.0f%% of the time)",
                      gateLoss * 100.0, c.boothUtilisation() * 100.0);
        return {"booths", text};
    }
    if (areaLoss >= kLossThreshold) {
        std::snprintf(text, sizeof text,
                      "%.0f%% of the ticket holders found their food area's queue full (stall spots busy %.0f%% of the "
                      "time)",
                      areaLoss * 100.0, c.stallUtilisation() * 100.0);
        return {"stalls", text};
    }
    const double boothBusy = c.boothUtilisation(), stallBusy = c.stallUtilisation();
    // Reached when both losses are under 5%. With booths busy 95% and stalls 92% of the time, the
    // booths are named; equal shares also name the booths.
    if (std::max(boothBusy, stallBusy) >= kBusyThreshold) {
        const bool booths = boothBusy >= stallBusy;
        std::snprintf(text, sizeof text, "the %s spots hold a guest %.0f%% of the time: they serve all they can",
                      booths ? "booth" : "stall", (booths ? boothBusy : stallBusy) * 100.0);
        return {booths ? "booths" : "stalls", text};
    }
    std::snprintf(text, sizeof text,
                  "every stage takes the guests the vehicles bring (booth spots busy %.0f%%, stall spots busy %.0f%% "
                  "of the time)",
                  c.boothUtilisation() * 100.0, c.stallUtilisation() * 100.0);
    return {"arrivals", text};
}

// Drops subscriptions and spots but leaves the counts alone. The search counter goes back to 0, so
// if the vehicle is lost later, the next frame searches at once.
void ParkObserver::Detach() {
    connections_.clear();
    spots_.clear();
    vehicle_ = nullptr;
    framesUntilSearch_ = 0;
}

// An area of -1 marks a booth spot; any other value is used by Frame as an index into
// servedAtStall. The stall is null for booth spots.
void ParkObserver::Watch(game::Stand* stand, int area, game::Stall* stall) {
    if (!stand) return;
    for (const Spot& spot : spots_)
        if (spot.stand.get() == stand) return;  // a stand listed twice counts once
    // The guest standing there now is taken as the starting value, so attaching does not count as
    // a sale, but that guest's departure later does.
    spots_.push_back({engine::Ref<game::Stand>(stand), stand->guest, area, engine::Ref<game::Stall>(stall)});
}

void ParkObserver::TryAttach() {
    // A failed search leaves the counter at 15, so the next 15 calls return here and the one after
    // them searches again.
    if (framesUntilSearch_-- > 0) return;
    framesUntilSearch_ = kSearchEveryFrames;
    // The park's own components, found directly: the gate's vehicle, its booths and the stalls.
    auto* vehicle = engine::SceneManager::FindObjectOfType<game::Transportation>(true);
    std::vector<game::Booth*> booths = engine::SceneManager::FindObjectsOfType<game::Booth>(true);
    std::vector<game::Stall*> stalls = engine::SceneManager::FindObjectsOfType<game::Stall>(true);
    if (!vehicle || booths.empty()) return;
    // Done after the search has succeeded and before anything is subscribed, so that no event of
    // an earlier attachment is counted twice.
    Detach();
    vehicle_ = vehicle;
    if (engine::Animator* animator = vehicle->anim) {
        // The spawn amount is read when the vehicle arrives, not when subscribing, so a later
        // change of its size is counted correctly.
        connections_.emplace_back(animator->SubscribeEvent(
            "OnArrived", [this, vehicle] { counts_.guestsArriving += vehicle->spawnAmount; }, this));
    }
    for (game::Booth* booth : booths) {
        if (booth->waitingQueue) {
            connections_.emplace_back(booth->waitingQueue->OnGuestAdded.Subscribe([this] { ++counts_.joinedBoothQueues; }));
            // A pre-filled guest was counted as a join just before; it is an arrival of its own.
            connections_.emplace_back(booth->waitingQueue->OnGuestPreFilled.Subscribe([this] {
                --counts_.joinedBoothQueues;
                ++counts_.preFilledGuests;
            }));
        }
        connections_.emplace_back(booth->OnGuestSentOut.Subscribe([this] { ++counts_.sentOutAtAreas; }));
        for (game::Stand* stand : booth->standList) Watch(stand, -1, nullptr);
    }
    // An area's id comes from its manager; stalls no manager claims take the scene's order.
    const auto managers = engine::SceneManager::FindObjectsOfType<game::AreaManager>(true);
    for (std::size_t i = 0; i < stalls.size(); ++i) {
        game::Stall* stall = stalls[i];
        // The position in the list is a fallback, replaced when a manager refers to this stall.
        int id = static_cast<int>(i);
        for (const game::AreaManager* area : managers)
            if (area && area->stall == stall) id = area->Id;
        // Frame indexes servedAtStall with this id without a check of its own, so a stall outside
        // the range is left out entirely, queue and stands included.
        if (id < 0 || id >= static_cast<int>(counts_.servedAtStall.size())) continue;
        if (stall->waitingQueue) {
            connections_.emplace_back(stall->waitingQueue->OnGuestAdded.Subscribe([this] { ++counts_.joinedAreaQueues; }));
            connections_.emplace_back(stall->waitingQueue->OnGuestPreFilled.Subscribe([this] {
                --counts_.joinedAreaQueues;
                ++counts_.preFilledGuests;
            }));
        }
        for (game::Stand* stand : stall->standList) Watch(stand, id, stall);
    }
}

// Expects one call per frame with the game time that passed. Without a vehicle, even after a
// search, nothing is measured.
void ParkObserver::Frame(double gameDelta) {
    if (!vehicle_) TryAttach();
    if (!vehicle_) return;
    for (Spot& spot : spots_) {
        game::Stand* stand = spot.stand.get();
        if (!stand) continue;
        const void* guest = stand->guest;
        // A spot lets its guest go when the countdown ends: the sale has been made.
        if (spot.lastGuest && guest != spot.lastGuest) {
            // A change from one guest directly to another counts one sale, a change from empty to
            // a guest none. This runs before the active checks below, so a sale is still counted
            // on a spot that has just closed.
            if (spot.area < 0) {
                ++counts_.servedAtBooths;
            } else {
                ++counts_.servedAtStalls;
                ++counts_.servedAtStall[static_cast<std::size_t>(spot.area)];
            }
        }
        spot.lastGuest = guest;
        if (!stand->gameObject().activeInHierarchy()) continue;
        if (game::Stall* stall = spot.stall.get()) {
            // Stall spots that are not in the current list add no time, otherwise spots not yet
            // opened would lower the utilisation.
            const auto& open = stall->currentStandList;
            if (std::find(open.begin(), open.end(), stand) == open.end()) continue;
        }
        // With two open booth spots, one of them occupied, and a step of 0.02 seconds, the stand
        // time grows by 0.04 and the busy time by 0.02, a utilisation of one half.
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

}  // namespace sim
