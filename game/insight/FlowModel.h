#pragma once

#include <array>
#include <vector>

#include "game/persistence/GateLevel.h"
#include "game/persistence/StallLevel.h"

namespace game {

class AreaManager;
class GateManager;
struct StageCounts;

// What the flow model takes from watching the park, beyond the levels and the tables.
struct FlowCalibration {
    // Game seconds a guest takes from the front of a booth line to the booth's stand; measured
    // as the stands' busy time per ticket less the service time once enough tickets were sold.
    double boothWalkSeconds = 1.0;
    // The same at the stalls, at customer speed 1 (a quicker guest takes its share of it); the
    // panels' own figure until measured.
    double stallWalkSeconds = 3.365;
    // Mean game seconds a guest spends in the park, from the vehicle to the exit (sight visits
    // included); 0 while unknown. With `mostGuests` it bounds how many guests the park can hold.
    double staySeconds = 0.0;
    int mostGuests = 0;          // guests the pool can have out at once; 0: no bound
    double incomeFactor = 1.0;   // 2 while the doubled-income boost is in force
    // How many guests each place of a food queue stands for in the stalls' loss: a meal takes a
    // fixed time and the booths send a steady stream, so a line loses fewer guests than random
    // service and arrivals would (at least twice its places, by the mean wait); fitted to the
    // ticket holders the booths sent out because every food queue was full (FitQueueRoom).
    double queueRoomFactor = 2.0;

    // Fills the measured parts from the park's counts over `seconds` of game time, with the
    // booths' mean service time and each area's cooking time and customer speed now; the guests
    // out in the park on average over that stretch give the stay (Little's law).
    void Measure(const StageCounts& window, double seconds, double meanGuestsOut, double meanBoothServiceSeconds,
                 const std::array<double, 3>& stallServiceSeconds, const std::array<double, 3>& customerSpeed);
};

// The gate as the flow model sees it: its levels and the scene's fixed parts.
struct GateFlow {
    GateLevel levels;
    int longestLine = 17;                  // slot markers of a booth line
    std::array<int, 3> stands{1, 1, 1};    // service spots of each booth
    double driveSeconds = 5.0;             // the vehicle's arrival and departure clips at speed 1

    // Booths the booth line has built at `levels` (1 to 3).
    static int OpenBooths(const GateLevel& levels);
    // What gate decoration `index` (0-2) adds at `level`; 0 past its last level.
    static float DecorationValue(int level, int index);
};

// One food area: its levels, the price and service bonuses its stall holds, and its scene parts.
struct AreaFlow {
    int id = 0;
    bool open = false;
    StallLevel levels;
    std::array<float, 3> priceSlots{};  // stall level, decorations 2 and 3
    float cdSlot = 0.0f;                // decoration 4
    int longestLine = 40;               // slot markers of the food queue
};

struct ParkFlow {
    GateFlow gate;
    std::array<AreaFlow, 3> areas;  // by area id
    FlowCalibration calibration;

    // The live park's levels, bonuses and scene parts (the calibration left as it is).
    static ParkFlow Read(const GateManager* gate, const std::vector<AreaManager*>& areas);
};

// Guests and gold per game second through each stage, as the model works them out.
struct FlowFigures {
    double arrivingPerSecond = 0.0;         // guests the vehicles bring
    double ticketsPerSecond = 0.0;          // of them, those that find room and are sold a ticket
    double turnedAwayAtGatePerSecond = 0.0;
    double boothCapacityPerSecond = 0.0;    // tickets the open booths could sell, always busy
    double gateIncome = 0.0;
    std::array<double, 3> mealsPerSecond{};
    std::array<double, 3> stallCapacityPerSecond{};
    std::array<double, 3> turnedAwayAtAreaPerSecond{};
    std::array<double, 3> areaIncome{};
    double totalIncome = 0.0;
};

// The park's income from its real flow: vehicles bring guests in bursts, the booth lines hold
// what they have room for and the booths serve at their pace; the served guests are routed to
// the open areas as the booths route them (a full queue loses the guest), where each stall serves
// with its stands, its cooking time and the guests' walk; a pool that runs out of guests stops
// the vehicles. Every upgrade's gain is the change of this income.
class FlowModel {
public:
    static FlowFigures Run(const ParkFlow& park);

    // The room factors tried by FitQueueRoom, in rising order.
    static constexpr std::array<double, 11> kQueueRoomFactors{1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0, 12.0, 16.0, 24.0, 32.0};
    // The smallest queue room factor at which the model's ticket holders sent out by full food
    // queues are no more than `sentOutPerSecond` (what the park sent out over a window) and a
    // two-hundredth of the tickets; the largest when none comes that low.
    static double FitQueueRoom(ParkFlow park, double sentOutPerSecond);

    // Share of the guests offered to a service point of `servers` spots, each serving at
    // `rate` guests per second, with room for `room` guests in all (spots included), that find
    // it full, for a steady stream of `offered` guests per second.
    static double FullShare(double offered, double rate, int servers, int room);
    // Guests per second a gate whose vehicles bring `fewest` to `most` guests on a cycle of
    // `cycleSeconds` plus their stepping out serves, with booths selling `capacity` tickets per
    // second over `stands` spots and room for `room` guests in all.
    static double GateServed(int fewest, int most, double cycleSeconds, double capacity, int stands, int room);
};

}  // namespace game
