#pragma once

#include <string>
#include <vector>

#include "GameStateReport.h"

namespace game {
struct GateLevel;
}

namespace sim {

// One upgrade a player could press now or save up for, as the panels show it.
struct UpgradeOption {
    int zone = 0;             // navigation zone: 0 gate, 1 Japan, 2 China, 3 Mexico
    std::string button;       // widget to press, e.g. "Gate/Main1Upgrade", "JapanDecorPopup/Decor2Upgrade"
    std::string popupButton;  // widget that opens the popup holding `button`, or empty
    std::string popupClose;   // the popup's close button, or empty
    double price = 0.0;       // gold; 0 for the free evolve
    double gain = 0.0;        // gold per second the upgrade adds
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

// Works out, from the upgrade tables and the levels on the panels, what every upgrade of the
// open zones would add to the income per second: the gate earns the smaller of its arrival and
// service rates times the average ticket price, an area its food price over the time one guest
// takes (the game's own figures), with the decorations' bonuses on the price, the vehicle delay
// and the cooking time on top; queue upgrades win back the guests measured as turned away.
class UpgradeAdvisor {
public:
    // Every upgrade not at its maximum in the zones that are open.
    static std::vector<UpgradeOption> Options(const GameManagers& managers, int playerLevel, const QueueLosses& losses);
    // The gate's income per second by the table values of `levels` (the game's figure when the
    // decorations are left out).
    static double GateProfit(const game::GateLevel& levels, bool withDecorations);
};

}  // namespace sim
