/*
 * Measures the player's figures against a fixed table of targets and records the results as bits
 * in the statistics data, one mask for reached and one for claimed. A timer in Update drives
 * Check, which compares each unreached entry with its current figure, sets its bit and shows a
 * notice. ClaimAll later pays the gems of entries that are reached but not claimed and then marks
 * them claimed. An entry's table index is its bit number in both masks, so table order and saved
 * data are tied together.
 */
#include "game/progression/Milestones.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/economy/GoldManager.h"
#include "game/economy/IdleNumber.h"
#include "game/economy/UserLevel.h"
#include "game/hud/UIManager.h"
#include "game/insight/ParkStatistics.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/progression/Franchise.h"

namespace game {

const std::vector<Milestones::Milestone>& Milestones::Table() {
    // Appended to only: a milestone's place is its bit in the save.
    static const std::vector<Milestone> table = {
        {"100 guests served", Kind::GuestsServed, 100, 5},
        {"1K guests served", Kind::GuestsServed, 1e3, 10},
        {"10K guests served", Kind::GuestsServed, 1e4, 20},
        {"100K guests served", Kind::GuestsServed, 1e5, 50},
        {"Level 10", Kind::PlayerLevel, 10, 5},
        {"Level 20", Kind::PlayerLevel, 20, 10},
        {"Level 30", Kind::PlayerLevel, 30, 15},
        {"Level 45", Kind::PlayerLevel, 45, 25},
        {"China opened", Kind::AreaOpen, 1, 10},
        {"Mexico opened", Kind::AreaOpen, 2, 20},
        {"First park sold", Kind::ParksSold, 1, 25},
        {"3 parks sold", Kind::ParksSold, 3, 40},
        {"10 parks sold", Kind::ParksSold, 10, 80},
        {"First boost", Kind::BoostsUsed, 1, 5},
        {"25 boosts", Kind::BoostsUsed, 25, 15},
        {"1M gold earned", Kind::LifetimeGold, 1e6, 5},
        {"1B gold earned", Kind::LifetimeGold, 1e9, 15},
        {"1T gold earned", Kind::LifetimeGold, 1e12, 30},
        {"25 stars", Kind::Stars, 25, 30},
        {"1 hour played", Kind::HoursPlayed, 1, 10},
        {"10 hours played", Kind::HoursPlayed, 10, 30},
    };
    return table;
}

// The first instance to wake keeps the slot, and a later one destroys itself without touching it.
void Milestones::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

// A rejected duplicate is destroyed too, so only the registered instance may clear the pointer.
void Milestones::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

// A figure whose source is absent reads 0, which leaves its milestone unreached rather than
// failing.
double Milestones::Current(const Milestone& m) {
    const ParkStatistics* statistics = ParkStatistics::Instance;
    const Franchise* franchise = Franchise::Instance;
    switch (m.kind) {
        case Kind::GuestsServed: return statistics ? statistics->data.guestsServed : 0.0;
        case Kind::PlayerLevel: return UserLevel::Instance ? UserLevel::Instance->level : 0.0;
        case Kind::AreaOpen: {
            // Areas open in the park's order, China first, then Mexico: the count of them says both.
            const DataPersistenceManager* persistence = DataPersistenceManager::instance;
            if (!persistence || !persistence->gameData) return 0.0;
            return (persistence->gameData->chinaStall.isUnlocked ? 1.0 : 0.0) +
                   (persistence->gameData->mexicoStall.isUnlocked ? 1.0 : 0.0);
        }
        case Kind::ParksSold: return franchise ? franchise->data.runCount : 0.0;
        case Kind::BoostsUsed: return statistics ? statistics->data.boostsUsed : 0.0;
        case Kind::LifetimeGold: return statistics ? statistics->data.lifetimeGold : 0.0;
        case Kind::Stars: return franchise ? franchise->data.stars : 0.0;
        case Kind::HoursPlayed: return statistics ? statistics->data.secondsPlayed / 3600.0 : 0.0;
    }
    return 0.0;
}

// The reached mark wins over the live figure, so a milestone stays full even if its figure later
// falls. Otherwise the share is figure over target: 250 guests of 1000 give 0.25. An index outside
// the table gives 0.
double Milestones::Progress(int index) {
    if (index < 0 || index >= static_cast<int>(Table().size())) return 0.0;
    if (Reached(index)) return 1.0;
    const Milestone& m = Table()[index];
    return std::clamp(Current(m) / m.target, 0.0, 1.0);
}

bool Milestones::Reached(int index) {
    // Shifts the milestone's bit down to place 0 and tests it; without statistics nothing counts
    // as reached.
    return ParkStatistics::Instance && ((ParkStatistics::Instance->data.milestonesReached >> index) & 1) != 0;
}

bool Milestones::Claimed(int index) {
    return ParkStatistics::Instance && ((ParkStatistics::Instance->data.milestonesClaimed >> index) & 1) != 0;
}

int Milestones::Claimable() {
    int count = 0;
    for (int i = 0; i < static_cast<int>(Table().size()); ++i) count += Reached(i) && !Claimed(i) ? 1 : 0;
    return count;
}

int Milestones::ClaimableGems() {
    int gems = 0;
    for (int i = 0; i < static_cast<int>(Table().size()); ++i)
        if (Reached(i) && !Claimed(i)) gems += Table()[i].gems;
    return gems;
}

void Milestones::Update() {
    if (checkTimer_.Due()) Check();
}

void Milestones::Check() {
    ParkStatistics* statistics = ParkStatistics::Instance;
    // Before the save is loaded every figure reads 0 and the level 0: nothing to judge yet.
    if (!statistics || !UserLevel::Instance || UserLevel::Instance->level <= 0) return;
    for (int i = 0; i < static_cast<int>(Table().size()); ++i) {
        const Milestone& m = Table()[i];
        // Entries already marked are skipped, so each is announced once. The 1e-9 lets a figure
        // that rounding left a hair below its target still count.
        if (Reached(i) || Current(m) + 1e-9 < m.target) continue;
        // The shifted 1 is an int, which limits the table to indexes that fit its bits; the 21
        // entries use bits 0 to 20.
        statistics->data.milestonesReached |= 1 << i;
        engine::Log::Warning(std::string("MILESTONE REACHED: ") + m.title);
        if (UIManager::Instance)
            UIManager::Instance->ShowNotice(std::string("Milestone: ") + m.title + "  +" + std::to_string(m.gems) + " gems");
    }
    // Runs after every completed pass, whether or not a new mark was set.
    statistics->Publish();
}

int Milestones::ClaimAll() {
    ParkStatistics* statistics = ParkStatistics::Instance;
    GoldManager* wallet = GoldManager::instance;
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    // Everything the payout needs is tested before any mark changes, so a missing wallet or save
    // leaves the rewards claimable.
    if (!statistics || !wallet || !persistence || !persistence->getGameData()) return 0;
    // Must be summed before the marks are copied below, because afterwards nothing is claimable
    // and the sum would be 0.
    const int gems = ClaimableGems();
    if (gems <= 0) return 0;
    // Copying the whole mask claims every reached entry at once. With bits 0, 1 and 2 reached and
    // only bit 0 claimed, the sum above is 10 + 20 = 30 gems and all three bits end up claimed.
    statistics->data.milestonesClaimed = statistics->data.milestonesReached;
    statistics->Publish();
    engine::Log::Warning("MILESTONE REWARDS CLAIMED: " + std::to_string(gems) + " gems");
    // The wallet's write of the gems carries the claimed marks with them: one write, both or neither.
    wallet->AddGem(IdleNumber(gems, 0));
    return gems;
}

}  // namespace game
