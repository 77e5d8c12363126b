#pragma once

#include "engine/core/Component.h"
#include "game/economy/IdleNumber.h"
#include "game/persistence/FranchiseData.h"
#include "game/persistence/IDataPersistence.h"

namespace game {

// The franchise: from the opening of Mexico on, the player may sell the park. The gate, the
// areas, the level, the experience and the gold start again as a new game's; the gems, the
// settings, the purchases, the statistics and the milestones stay; the sale pays franchise stars
// by the square root of what the park earned, and every star adds a fixed share to all income
// for good (the sales at the booths and stalls, the panels' "/s" and so the offline earnings),
// a share to the experience of every guest, and lengthens the time away that earns.
//
// The sale is one write of the save: a game killed during it loads either the old park or the
// new one. The park scene is then loaded again from it, as at a start of the game.
//
// One per park scene, reached through `Instance`; it keeps its record in the save's "franchise".
class Franchise : public engine::Component, public IDataPersistence {
public:
    static inline Franchise* Instance = nullptr;

    // stars = floor(sqrt(earnings / kGoldPerStarSquared)): 1 star for 1B gold, 10 for 100B,
    // 30 for 900B.
    static constexpr double kGoldPerStarSquared = 1e9;
    static constexpr double kIncomeSharePerStar = 0.05;  // +5 % of income per star
    // +5 % of experience per guest per star: more gold alone buys little time, as the upgrades
    // wait for the player level and the guests for the vehicles.
    static constexpr double kExperienceSharePerStar = 0.05;
    // Each star adds this many seconds to the longest time away that earns, up to kMostAwaySeconds.
    static constexpr double kAwaySecondsPerStar = 60.0;
    static constexpr double kMostAwaySeconds = 4.0 * 3600.0;

    FranchiseData data;  // as loaded, with this park's earnings counted in

    void Awake() override;
    void OnDestroy() override;
    void LoadData(GameData& gameData) override;
    void SaveData(GameData& gameData) override;

    // The stars a park that earned `earnings` gold pays when sold.
    static int StarsFor(double earnings);
    // Every income is multiplied by this with `stars` stars: 1 + kIncomeSharePerStar × stars.
    static double IncomeFactor(int stars);
    // A guest's experience is multiplied by this: 1 + kExperienceSharePerStar × stars.
    static double ExperienceFactor(int stars);
    // The longest paid time away with `stars` stars, from the game's own `baseSeconds`.
    static double AwaySeconds(int stars, double baseSeconds);
    // The factor and the time away of the franchise in play (1 and `baseSeconds` without one).
    static double IncomeFactorNow();
    static double ExperienceFactorNow();
    static double AwaySecondsNow(double baseSeconds);
    // `amount` (a sale, an income per second) with the income bonus of the franchise in play.
    static IdleNumber WithIncomeBonus(IdleNumber amount);

    // Gold this park earned; the statistics count it in as it comes.
    void AddRunEarnings(double gold);
    // The park may be sold once Mexico is open.
    bool CanSell() const;
    int StarsOnSale() const { return StarsFor(data.runEarnings); }
    // Sells the park: false (and nothing changes) when it cannot be sold now or the save is not
    // loaded. The caller asks the player first (FranchisePopup).
    bool Sell();
};

}  // namespace game
