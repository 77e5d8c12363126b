#pragma once

#include <vector>

#include "game/insight/FlowModel.h"

namespace game {

class AreaManager;
class GateManager;
class MyButton;
struct GateLevel;

// What an upgrade button buys.
enum class UpgradeKind {
    Main1,         // gate: vehicle frequency; area: food price
    Main2,         // gate: vehicle size; area: cooking time
    Main3,         // gate: booth line; area: stall
    BoothService,  // gate booth `index`: service time
    BoothPrice,    // gate booth `index`: ticket price
    BoothEvolve,   // gate booth `index`: the free evolve that brings the next ticket price
    Sub1,          // area: customer speed
    Sub2,          // area: queue size
    Decoration,    // decoration `index` (0-based) of the zone
};

// One upgrade a player could press now or save up for, as the panels show it.
struct UpgradeChoice {
    int zone = 0;  // navigation zone: 0 gate, 1 Japan, 2 China, 3 Mexico
    UpgradeKind kind = UpgradeKind::Main1;
    int index = 0;      // the booth (0-2) or the decoration (0-3); 0 otherwise
    double price = 0.0;  // gold; 0 for the free evolve
    double gain = 0.0;   // gold per second the upgrade adds
    int playerLevelNeeded = 0;

    // Some upgrades pay only after several levels (a booth line opens the next booth at its
    // 15th level, a stall takes a new stand every few levels): the levels ahead, up to the one
    // that pays best per gold, their total price and what they add together. One level when the
    // first pays best.
    int planLevels = 1;
    double planPrice = 0.0;
    double planGain = 0.0;

    // Gold per second gained per gold paid for this level; a free upgrade with a gain beats
    // every paid one.
    double score() const;
    // The same over the plan's levels: what saving up and buying on is worth.
    double planScore() const;
};

// What to do with the gold in hand: the upgrade to buy now, or the one to save up for.
struct Advice {
    const UpgradeChoice* choice = nullptr;  // null: no upgrade adds income
    bool affordable = false;                // the choice can be bought now
};

// Works out, from the upgrade tables, the levels on the panels and the park's flow (FlowModel),
// what every upgrade of the open zones would add to the income per second, without trying any
// purchase. The BEST badge, the park report and the automatic player all take their advice here.
class UpgradeAdvisor {
public:
    // Share of the best gain per gold an affordable upgrade needs to be bought at once rather
    // than saving up for the best one.
    static constexpr double kAffordableShare = 0.5;

    // Every upgrade not at its maximum in the zones that are open, in panel order: the gate's
    // main upgrades, its open booths, its decorations, then each open area's. Each gain is the
    // model's income after the purchase less its income now.
    static std::vector<UpgradeChoice> Options(const ParkFlow& park, int playerLevel);
    static std::vector<UpgradeChoice> Options(const GateManager* gate, const std::vector<AreaManager*>& areas,
                                              int playerLevel, const FlowCalibration& calibration);
    // The affordable choice (gold strictly greater than the price, the player level reached)
    // with the largest positive gain per gold; ties go to the cheaper one. Null when none.
    static const UpgradeChoice* BestAffordable(const std::vector<UpgradeChoice>& options, double gold,
                                               int playerLevel);
    // Share of the best gain per gold within which two upgrades count as alike: the flow model
    // matches the sales within about a fifth (zone by zone, on settled parks).
    static constexpr double kNearlyAsGoodShare = 0.8;
    // The paid single purchase that earns the most per gold now, affordable or not (the report's
    // "earns the most"): of those with a positive gain per gold at least kNearlyAsGoodShare of
    // the best, the one that adds the most income (a cheap upgrade's small gain is lost among the
    // guests' chances, a larger one shows in the takings); the cheaper of a tie. Null when none.
    static const UpgradeChoice* BestSingle(const std::vector<UpgradeChoice>& options, int playerLevel);
    static constexpr int kPlanLevels = 16;  // levels looked ahead for the upgrades that pay late
    // The best plan per gold overall (player level reached), its first level bought at once when
    // affordable; else the best affordable one when its plan per gold is at least
    // `affordableShare` of it; else the best one, to save up for.
    static Advice Advise(const std::vector<UpgradeChoice>& options, double gold, int playerLevel,
                         double affordableShare = kAffordableShare);
    // The panel button that buys `choice`, when the upgrade panels exist.
    static MyButton* ButtonOf(const UpgradeChoice& choice);
};

}  // namespace game
