#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/insight/LimitingStage.h"
#include "game/insight/ParkObserver.h"
#include "game/insight/UpgradeAdvisor.h"

namespace game {

class AreaManager;
class GateManager;

// What the park report shows: the income of each zone, the guests through each stage over the
// last stretch of play, how busy the service spots were, and which stage holds income back.
struct ParkFigures {
    double gateIncome = 0.0;                  // gold per second, as the gate panel shows it
    std::array<double, 3> areaIncome{};       // by area id; 0 for a closed area
    std::array<bool, 3> areaOpen{};           // Japan is always open
    double totalIncome = 0.0;
    double windowSeconds = 0.0;               // game seconds the rates below were measured over
    double arrivingPerMinute = 0.0;           // guests the vehicles brought
    double servedAtBoothsPerMinute = 0.0;     // tickets sold
    std::array<double, 3> servedAtStallPerMinute{};  // meals sold, by area id
    double turnedAwayPerMinute = 0.0;         // guests that found a queue full
    double boothBusy = 0.0;                   // share of the time the open booth spots held a guest
    double stallBusy = 0.0;                   // the same for the open stall spots
    LimitingStage limit;                      // the stage that holds income back
    std::string sentence;                     // the stage and the upgrade that widens it, in words
};

// Watches the park while the game runs (the same counts as the simulator's) and keeps them for
// the last five minutes of play, so the report can say where guests go and what holds income
// back. Sits on an object of the park scene that stays active.
class ParkInsight : public engine::Component {
public:
    static inline ParkInsight* Instance = nullptr;
    static constexpr double kWindowSeconds = 300.0;  // game seconds the report looks back
    static constexpr double kSampleSeconds = 5.0;    // game seconds between two kept samples

    GateManager* gateManager = nullptr;
    std::vector<AreaManager*> areaManagerList;  // by area id

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Feeds one frame of `gameSeconds`; Update calls it with the frame's game time.
    void Advance(double gameSeconds);
    // The figures as they stand now.
    ParkFigures Figures() const;
    // The counts over the report's window, and its length in game seconds.
    StageCounts WindowCounts(double& seconds) const;
    const ParkObserver& observer() const { return observer_; }

    // The sentence for a limit: the stage in plain words and the upgrade among `options` that
    // widens it (the panels' best gain per gold among that stage's upgrades).
    static std::string LimitSentence(const LimitingStage& limit, const std::vector<UpgradeChoice>& options);

private:
    struct Sample {
        double seconds = 0.0;
        StageCounts counts;
    };
    ParkObserver observer_;
    std::deque<Sample> samples_;
    double seconds_ = 0.0;  // game seconds watched
    double nextSample_ = 0.0;
};

}  // namespace game
