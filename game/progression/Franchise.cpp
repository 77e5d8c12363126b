#include "game/progression/Franchise.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/platform/LocalClock.h"
#include "game/flow/GameManager.h"
#include "game/flow/SceneNames.h"
#include "game/persistence/DataPersistenceManager.h"

namespace game {

void Franchise::Awake() {
    if (Instance && Instance != this) {
        engine::GameObject::Destroy(this);
        return;
    }
    Instance = this;
}

void Franchise::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void Franchise::LoadData(GameData& gameData) { data = gameData.franchise; }

void Franchise::SaveData(GameData& gameData) { gameData.franchise = data; }

int Franchise::StarsFor(double earnings) {
    if (!(earnings > 0.0)) return 0;
    // A hair over the root, so that a whole square (4B gold: 2 stars) is not lost to rounding.
    const double stars = std::floor(std::sqrt(earnings / kGoldPerStarSquared) * (1.0 + 1e-12));
    return stars >= 2147483647.0 ? 2147483647 : static_cast<int>(stars);
}

double Franchise::IncomeFactor(int stars) { return 1.0 + kIncomeSharePerStar * std::max(0, stars); }

double Franchise::ExperienceFactor(int stars) { return 1.0 + kExperienceSharePerStar * std::max(0, stars); }

double Franchise::AwaySeconds(int stars, double baseSeconds) {
    if (stars <= 0) return baseSeconds;
    return std::max(baseSeconds, std::min(baseSeconds + kAwaySecondsPerStar * stars, kMostAwaySeconds));
}

double Franchise::IncomeFactorNow() { return Instance ? IncomeFactor(Instance->data.stars) : 1.0; }

double Franchise::ExperienceFactorNow() { return Instance ? ExperienceFactor(Instance->data.stars) : 1.0; }

double Franchise::AwaySecondsNow(double baseSeconds) {
    return Instance ? AwaySeconds(Instance->data.stars, baseSeconds) : baseSeconds;
}

IdleNumber Franchise::WithIncomeBonus(IdleNumber amount) {
    const double factor = IncomeFactorNow();
    if (factor != 1.0) amount = amount * IdleNumber(factor, 0);
    return amount;
}

void Franchise::AddRunEarnings(double gold) {
    if (!(gold > 0.0) || !std::isfinite(gold)) return;
    data.runEarnings += gold;
    // The live save holds the figure, so the next write of the park carries it.
    if (DataPersistenceManager* persistence = DataPersistenceManager::instance)
        if (GameData* live = persistence->getGameData()) live->franchise.runEarnings = data.runEarnings;
}

bool Franchise::CanSell() const {
    const DataPersistenceManager* persistence = DataPersistenceManager::instance;
    return persistence && persistence->gameData && persistence->gameData->mexicoStall.isUnlocked;
}

bool Franchise::Sell() {
    DataPersistenceManager* persistence = DataPersistenceManager::instance;
    if (!CanSell() || !persistence->dataHandler || persistence->parkReplaced()) {
        engine::Log::Warning("PARK SALE REFUSED: Mexico is not open");
        return false;
    }
    // Every component's latest state, without a write of its own: the sale is the one write.
    for (const DataPersistenceManager::Entry& entry : persistence->dataPersistenceObjects)
        if (IDataPersistence* component = entry.get()) component->SaveData(*persistence->getGameData());
    const GameData& old = *persistence->getGameData();
    const int before = data.stars;
    const int gained = StarsOnSale();
    // A new game's park, with what the player keeps.
    GameData sold;
    sold.gameSetting = old.gameSetting;
    sold.playerData.gem = old.playerData.gem;
    sold.statistics = old.statistics;
    sold.franchise.stars = before + gained;
    sold.franchise.runCount = old.franchise.runCount + 1;
    sold.franchise.runEarnings = 0.0;
    // No sale of the old park may come in before the scene goes.
    engine::Time::SetTimeScale(0);
    data = sold.franchise;
    persistence->ReplacePark(sold);
    // The park was left just now: the reload pays no time away a second time.
    persistence->SaveDateTime(engine::LocalClock::Now());
    engine::Log::Warning("PARK SOLD for " + std::to_string(gained) + " stars (" + std::to_string(before) + " before, " +
                         std::to_string(sold.franchise.stars) + " now), park " +
                         std::to_string(sold.franchise.runCount + 1) + " begins");
    if (GameManager* manager = GameManager::instance) manager->ForgetLoadedReports();
    engine::SceneManager::LoadScene(kParkSceneName);
    return true;
}

}  // namespace game
