/*
 * Gathers lifetime figures by comparing the wallet, the boost flags and the panels' income with
 * what the previous frame saw. Nothing is counted until LoadData has set the starting balance,
 * since the loaded gold would otherwise look like earnings. Changes are copied into the live save
 * data through Publish, and SaveData hands over the same record.
 */
#include "game/insight/ParkStatistics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/economy/GoldManager.h"
#include "game/flow/GameManager.h"
#include "game/hud/UIManager.h"
#include "game/persistence/DataPersistenceManager.h"
#include "game/progression/AreaManager.h"
#include "game/progression/Franchise.h"
#include "game/progression/GateManager.h"

namespace game {

void ParkStatistics::Awake() {
    // A second instance removes itself and leaves the first in place; OnDestroy clears the pointer
    // only for the instance that owns it.
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void ParkStatistics::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void ParkStatistics::LoadData(GameData& gameData) {
    data = gameData.statistics;
    // The wallet loads the same balance: what it holds now was earned before.
    lastGold_ = gameData.playerData.gold;
    loaded_ = true;
}

void ParkStatistics::SaveData(GameData& gameData) { gameData.statistics = data; }

void ParkStatistics::Publish() {
    if (DataPersistenceManager* persistence = DataPersistenceManager::instance)
        if (GameData* live = persistence->getGameData()) live->statistics = data;
}

void ParkStatistics::CountGuestServed() {
    if (!loaded_) return;
    data.guestsServed += 1.0;
    Publish();
}

void ParkStatistics::Update() {
    if (!loaded_) return;
    data.secondsPlayed += engine::Time::unscaledDeltaTime();
    if (GoldManager* wallet = GoldManager::instance) {
        const double gold = wallet->currentGold.getValue();
        // Developer money is no earning.
        const double cheat = wallet->cheatGold.getValue();
        // With 100 gold at the last look, a wallet of 170 now and 50 more developer gold, 120 is
        // compared with 100 and 20 counts as earned.
        const double given = cheat - lastCheatGold_;
        lastCheatGold_ = cheat;
        if (gold - given > lastGold_) {
            const double earned = gold - given - lastGold_;
            data.lifetimeGold += earned;
            if (Franchise::Instance) Franchise::Instance->AddRunEarnings(earned);
        }
        // Follows the wallet down as well, so gold earned after a purchase counts from the lower
        // balance. Earning and spending within one frame show only as their net change.
        lastGold_ = gold;
    }
    if (UIManager* hud = UIManager::Instance) {
        // Only the step from off to on counts, so a boost that stays on adds one.
        if (hud->isX2 && !moneyBoostOn_) ++data.boostsUsed;
        if (hud->isSpeedBoost && !speedBoostOn_) ++data.boostsUsed;
        moneyBoostOn_ = hud->isX2;
        speedBoostOn_ = hud->isSpeedBoost;
    }
    untilIncomeCheck_ -= engine::Time::unscaledDeltaTime();
    if (untilIncomeCheck_ <= 0.0f) {
        untilIncomeCheck_ = kIncomeCheckSeconds;
        if (const GameManager* manager = GameManager::instance) {
            double income = manager->gateManager ? manager->gateManager->currentProfit : 0.0;
            for (const engine::Ref<AreaManager>& area : manager->areaManagerList)
                if (area) income += area->currentProfit;
            data.bestIncomePerSecond = std::max(data.bestIncomePerSecond, income);
        }
    }
    Publish();
}

}  // namespace game
