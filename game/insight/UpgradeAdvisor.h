#pragma once

#include <vector>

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

    // Gold per second gained per gold paid; a free upgrade with a gain beats every paid one.
    double score() const;
};

// Guests per second turned away where a queue was full, measured over the last stretch of play;
// what a longer queue or another booth would win back.
struct QueueLosses {
    double gatePerSecond = 0.0;   // at the booth queues
    double areasPerSecond = 0.0;  // at the food queues (all areas)
};

// How the gain of an upgrade is worked out.
enum class GainModel {
    // The game's own income figures, the "/s" of the panels (GateManager::IncomeOf,
    // AreaManager::IncomeOf with the stall's price and service formulas): what the player is shown.
    Panel,
    // The automatic player's fuller estimate: the panel figures plus what the decorations do to
    // the vehicle delay and the gate's prices, and the guests measured as turned away at full
    // queues, won back by queue upgrades.
    Measured,
};

// Works out, from the upgrade tables and the levels on the panels, what every upgrade of the
// open zones would add to the income per second, without trying any purchase.
class UpgradeAdvisor {
public:
    // Every upgrade not at its maximum in the zones that are open, in panel order: the gate's
    // main upgrades, its booths, its decorations, then each open area's.
    static std::vector<UpgradeChoice> Options(const GateManager* gate, const std::vector<AreaManager*>& areas,
                                              int playerLevel, const QueueLosses& losses, GainModel model);
    // The affordable choice (gold strictly greater than the price, the player level reached)
    // with the largest positive gain per gold; ties go to the cheaper one. Null when none.
    static const UpgradeChoice* BestAffordable(const std::vector<UpgradeChoice>& options, double gold,
                                               int playerLevel);
    // The gate's income per second by the table values of `levels`, the decorations' effects
    // on the vehicle delay and the ticket prices included or not.
    static double GateProfit(const GateLevel& levels, bool withDecorations);
    // The panel button that buys `choice`, when the upgrade panels exist.
    static MyButton* ButtonOf(const UpgradeChoice& choice);
};

}  // namespace game
