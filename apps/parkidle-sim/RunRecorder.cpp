/*
 * Builds the history of a run by comparing what the game shows now with what it showed at the look
 * before. Observe books gold changes, then sales, milestones, levels and area openings, and last
 * calls Take when a row is due, so that the row's income includes the gold just booked. Play time
 * and local clock time are kept side by side, and the current park is the last one in parks_.
 * Finish closes the series with a row at the final second.
 */
#include "apps/parkidle-sim/RunRecorder.h"

#include "apps/parkidle-sim/GameStateReport.h"
#include "apps/parkidle-sim/ProcessStats.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Time.h"
#include "game/economy/GoldManager.h"
#include "game/economy/UserLevel.h"
#include "game/insight/ParkStatistics.h"
#include "game/persistence/StallLevel.h"
#include "game/progression/AreaManager.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateManager.h"
#include "game/progression/Milestones.h"

namespace sim {

namespace {
constexpr double kSecondsPerHour = 3600.0;
}  // namespace

const char* RunRecorder::AreaName(int id) {
    switch (id) {
        case 0: return "Japan";
        case 1: return "China";
        case 2: return "Mexico";
        default: return "?";
    }
}

void RunRecorder::Observe(const SimSession& session) {
    const double now = session.realSeconds();
    if (game::GoldManager* wallet = game::GoldManager::instance) {
        const double gold = wallet->currentGold.getValue();
        if (wallet_.get() != wallet) {
            // A new run of the game (start or restart): its balance was loaded, not earned.
            wallet_ = wallet;
        } else if (gold > lastGold_) {
            // Only the net change between two looks is seen: 100 then 130 earns 30, 130 then 90
            // spends 40.
            goldEarned_ += gold - lastGold_;
        } else if (gold < lastGold_) {
            goldSpent_ += lastGold_ - gold;
        }
        lastGold_ = gold;
    }
    const double clock = session.clockSeconds();
    // The code below writes to parks_.back(), so a park has to exist from the first look on.
    if (parks_.empty()) parks_.push_back({1, clock, now, {}, {}, {}});
    // The franchise's record counts once the save is loaded (the player level with it).
    const bool loaded = game::UserLevel::Instance && game::UserLevel::Instance->level > 0;
    if (const game::Franchise* franchise = game::Franchise::Instance; franchise && loaded) {
        const int number = franchise->data.runCount + 1;
        if (knownStars_ < 0) parks_.back().number = number;  // a save played on: its park's number
        // A higher park number means a sale. When runCount goes from 0 to 1 and the stars from 3
        // to 5, the sale records 2 gained and 5 after, and park 2 begins.
        if (knownStars_ >= 0 && number > parks_.back().number) {
            sales_.push_back({clock, now, franchise->data.stars - knownStars_, franchise->data.stars});
            parks_.push_back({number, clock, now, {}, {}, {}});
            soldWallet_ = game::GoldManager::instance;
        }
        knownStars_ = franchise->data.stars;
    }
    if (const game::ParkStatistics* statistics = game::ParkStatistics::Instance) {
        const int reached = statistics->data.milestonesReached;
        // The first look only learns what the save holds; a restart reads the same marks again.
        if (knownMilestones_ >= 0) {
            const auto& table = game::Milestones::Table();
            // Bit i stands for table[i]: known 0b0011 and reached 0b0111 leave bit 2, so only
            // table[2] is added.
            for (std::size_t i = 0; i < table.size(); ++i)
                if (((reached & ~knownMilestones_) >> i) & 1) milestones_.push_back({clock, table[i].title});
            knownMilestones_ |= reached;
        } else {
            knownMilestones_ = reached;
        }
    }
    // Until the wallet changes, the level and areas still seen are the old park's; booking them
    // would put them in the new park's record.
    if (soldWallet_ && game::GoldManager::instance != soldWallet_) soldWallet_ = nullptr;
    const bool oldPark = soldWallet_ != nullptr;
    if (game::UserLevel* level = game::UserLevel::Instance; level && !oldPark) {
        // Only the first time is kept. A level met again in a later park leaves levelSeconds_
        // alone but gets an entry in that park's own maps.
        if (level->level > 0 && !levelSeconds_.count(level->level)) levelSeconds_[level->level] = now;
        ParkRun& park = parks_.back();
        if (level->level > 0 && !park.levelClock.count(level->level)) {
            park.levelClock[level->level] = clock;
            park.levelPlayed[level->level] = now;
        }
    }
    const GameManagers managers = FindManagers();
    // New entries start as true, so an area the save already had open is not taken for an opening.
    if (unlocked_.size() < managers.areas.size()) unlocked_.resize(managers.areas.size(), true);
    for (std::size_t i = 0; i < managers.areas.size() && !oldPark; ++i) {
        const game::AreaManager* area = managers.areas[i];
        if (!area || !area->stallLvlData || !area->finishSetup()) continue;
        const bool open = area->stallLvlData->isUnlocked || area->Id == 0;
        // The first look after set-up only learns what the save holds.
        if (open && !unlocked_[i] && area->Id != 0) {
            openings_.push_back({area->Id, AreaName(area->Id), now});
            parks_.back().openings.push_back({area->Id, AreaName(area->Id), clock});
        }
        unlocked_[i] = open;
    }
    // The due time moves on by a fixed step, not from now, so late frames do not make the rows
    // drift. The 1e-9 absorbs rounding in the summed times.
    if (now + 1e-9 >= nextSample_) {
        samples_.push_back(Take(session));
        nextSample_ += sampleEvery_;
    }
    if (now + 1e-9 >= nextMemory_) {
        rssKbByHour_.push_back(ProcessStats::CurrentRssKb());
        heapKbByHour_.push_back(ProcessStats::HeapInUseKb());
        nextMemory_ += kSecondsPerHour;
    }
}

void RunRecorder::Finish(const SimSession& session) {
    // A second row for the same moment would have no time span to work out an income from.
    if (samples_.empty() || samples_.back().seconds + 1e-9 < session.realSeconds()) samples_.push_back(Take(session));
}

RunSample RunRecorder::Take(const SimSession& session) {
    RunSample s;
    s.seconds = session.realSeconds();
    s.clockSeconds = session.clockSeconds();
    s.gameTime = engine::Time::time();
    s.timeScale = engine::Time::timeScale();
    if (game::GoldManager* wallet = game::GoldManager::instance) {
        s.gold = wallet->currentGold.getValue();
        s.gem = wallet->currentGem.getValue();
    }
    if (game::UserLevel* level = game::UserLevel::Instance) {
        s.level = level->level;
        s.exp = static_cast<int>(level->experience);
    }
    const GameManagers managers = FindManagers();
    if (managers.gate) s.profitPerSecond += managers.gate->currentProfit;
    for (const game::AreaManager* area : managers.areas)
        if (area) s.profitPerSecond += area->currentProfit;
    if (!samples_.empty()) {
        const RunSample& last = samples_.back();
        const double span = s.seconds - last.seconds;
        // Earned gold only: what the upgrades cost does not lower the income.
        const double earned = goldEarned_ - earnedAtLastSample_;
        // 600 gold earned over 60 seconds gives 10 per second; the first row has no predecessor
        // and keeps 0.
        if (span > 0.0) s.incomePerSecond = earned / span;
    }
    s.guestsActive = GuestsActive();
    s.counts = session.park().counts();
    // This moves the baseline, so the caller has to store the row in samples_: the next call pairs
    // this total with the last stored row's time.
    earnedAtLastSample_ = goldEarned_;
    return s;
}

}  // namespace sim
