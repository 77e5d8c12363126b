#pragma once

#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/insight/FlowModel.h"
#include "game/insight/LimitingStage.h"
#include "game/insight/ParkObserver.h"
#include "game/insight/UpgradeAdvisor.h"

namespace game {

class AreaManager;
class GateManager;

// What the park report shows: the income of each zone as the panels compute it and as the sales
// paid it over the report's window, the guests through each stage, how busy the service spots
// were, which stage holds income back and the upgrade the advice names.
struct ParkFigures {
    double gateIncome = 0.0;                  // gold per second, as the gate panel shows it
    std::array<double, 3> areaIncome{};       // by area id, as each area panel shows it; 0 when closed
    std::array<bool, 3> areaOpen{};           // Japan is always open
    double totalIncome = 0.0;
    double windowSeconds = 0.0;               // game seconds the rates below were measured over
    // Gold per game second the sales paid over the window (boosts included).
    double measuredGateIncome = 0.0;
    std::array<double, 3> measuredAreaIncome{};
    double measuredTotalIncome = 0.0;
    // The flow model's income per second of each zone, from the levels and the guests' flow.
    FlowFigures flow;
    double queueRoomFactor = 2.0;             // the model's food-queue room, as fitted (FlowCalibration)
    double arrivingPerMinute = 0.0;           // guests the vehicles brought
    double servedAtBoothsPerMinute = 0.0;     // tickets sold
    std::array<double, 3> servedAtStallPerMinute{};  // meals sold, by area id
    double turnedAwayPerMinute = 0.0;         // guests that found a queue full
    double sentOutAtAreasPerMinute = 0.0;     // of them, ticket holders that found every food queue full
    double boothBusy = 0.0;                   // share of the time the open booth spots held a guest
    double stallBusy = 0.0;                   // the same for the open stall spots
    LimitingStage limit;                      // the stage that holds income back
    std::optional<UpgradeChoice> upgrade;     // the single upgrade that earns the most per gold now
    std::optional<UpgradeChoice> plan;        // the advice's upgrade (the BEST mark's)
    bool planAffordable = false;
    std::string sentence;                     // the stage and the upgrades, in words
    // One line for each zone whose measured income is far from its panel's figure, with the
    // reason: "Japan: 7/s possible, 4.8/s now: the gate sends too few guests". Empty until the
    // window holds a minute of play.
    std::vector<std::string> differences;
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
    // What the flow model takes from watching: the booths' walk, the guests' stay in the park,
    // the pool's size and the doubled income in force.
    FlowCalibration Calibration() const;
    const ParkObserver& observer() const { return observer_; }
    // The advisor's options for the park as it stands, each with the flow model's gain: worked
    // out again after a purchase, a level-up, an opened area or a change of boost, and otherwise
    // at most every kAdviceSeconds of real time. The badge, the report and the automatic player
    // all read them here.
    const std::vector<UpgradeChoice>& Options() const;
    // The advice for the gold in the wallet now (UpgradeAdvisor::Advise over Options()).
    Advice CurrentAdvice() const;
    long long AdviceRuns() const { return adviceRuns_; }  // runs of the model over every option
    static constexpr double kAdviceSeconds = 3.0;
    // Meals sold over the window before the food queues' room is fitted to the guests sent out.
    static constexpr long long kQueueFitMeals = 30;

    // Shares by which a zone's measured income must differ from its panel's before the report
    // says so, and the window it needs first.
    static constexpr double kDifferenceShare = 0.2;
    static constexpr double kDifferenceWindowSeconds = 60.0;

    // The sentence for a limit: the stage in plain words, the single upgrade that earns the most
    // per gold now (null: none adds income), and the advice's plan when it differs (the badge's
    // upgrade: one to save up for, or one that pays over several levels).
    static std::string LimitSentence(const LimitingStage& limit, const UpgradeChoice* single, const Advice& advice = {});
    // The report's line on a zone whose measured income differs from its panel's figure.
    static std::string DifferenceLine(const std::string& zone, double panel, double measured, const std::string& reason);

private:
    struct Sample {
        double seconds = 0.0;
        StageCounts counts;
        int guestsOut = 0;  // guests of the pool out in the park at the sample
    };
    // Everything the options depend on but the wallet and the measured flow.
    long long AdviceInputs() const;
    // The live park as the flow model takes it, calibrated by the watching; none before the
    // gate has its levels.
    std::optional<ParkFlow> Flow() const;

    ParkObserver observer_;
    std::deque<Sample> samples_;
    mutable std::vector<UpgradeChoice> options_;
    mutable long long optionsInputs_ = -1;
    mutable double optionsUntil_ = -1.0;  // real seconds
    mutable long long adviceRuns_ = 0;
    double seconds_ = 0.0;  // game seconds watched
    double nextSample_ = 0.0;
};

}  // namespace game
