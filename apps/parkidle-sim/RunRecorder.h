#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/insight/StageCounts.h"
#include "engine/core/Object.h"

namespace game {
class GoldManager;
}

namespace sim {

class SimSession;

// One row of the run's time series, taken every sampled minute of play.
struct RunSample {
    double seconds = 0.0;          // real seconds of play since the run began
    double clockSeconds = 0.0;     // seconds of the local clock since the run began (closed time too)
    double gameTime = 0.0;         // game seconds of the current run of the engine
    double gold = 0.0;
    double gem = 0.0;
    int level = 0;
    int exp = 0;
    double incomePerSecond = 0.0;  // gold earned over the last sample's stretch, per real second
    double profitPerSecond = 0.0;  // the game's own figure: gate plus open areas
    int guestsActive = 0;
    float timeScale = 1.0f;
    game::StageCounts counts;            // totals since the run began
};

// An area opened during the run.
struct AreaOpening {
    int id = 0;
    std::string name;   // "Japan", "China", "Mexico"
    double seconds = 0.0;
};

// One park of the franchise: from a new game (or the start of the run) to its sale.
struct ParkRun {
    int number = 1;                 // 1 for the first park
    double startClock = 0.0;        // clock seconds when it began
    double startPlayed = 0.0;       // seconds of play when it began
    std::map<int, double> levelClock;  // level -> clock seconds it was first reached in this park
    std::map<int, double> levelPlayed;  // level -> seconds of play it was first reached in this park
    std::vector<AreaOpening> openings;  // clock seconds
};

// A sale of the park.
struct ParkSale {
    double clockSeconds = 0.0;
    double playedSeconds = 0.0;
    int starsGained = 0;
    int starsAfter = 0;
};

// A milestone reached.
struct MilestoneMark {
    double clockSeconds = 0.0;
    std::string title;
};

// Follows a run frame by frame: gold earned and spent, the seconds each level was first reached,
// area openings, a sample a minute and the process memory once an hour.
class RunRecorder {
public:
    explicit RunRecorder(double sampleEverySeconds = 60.0) : sampleEvery_(sampleEverySeconds) {}

    // After every frame and after every action of a player: gold moved since the last look is
    // earned when it grew and spent when it shrank.
    void Observe(const SimSession& session);
    // The last row, taken at the end of the run whatever the minute.
    void Finish(const SimSession& session);

    const std::vector<RunSample>& samples() const { return samples_; }
    const std::map<int, double>& levelSeconds() const { return levelSeconds_; }  // level -> first second
    const std::vector<AreaOpening>& openings() const { return openings_; }
    double goldEarned() const { return goldEarned_; }
    double goldSpent() const { return goldSpent_; }
    const std::vector<long>& rssKbByHour() const { return rssKbByHour_; }
    const std::vector<long>& heapKbByHour() const { return heapKbByHour_; }
    // The parks played (a new one after each sale), the sales and the milestones, by the clock.
    const std::vector<ParkRun>& parks() const { return parks_; }
    const std::vector<ParkSale>& sales() const { return sales_; }
    const std::vector<MilestoneMark>& milestones() const { return milestones_; }

    static const char* AreaName(int id);

private:
    RunSample Take(const SimSession& session);

    double sampleEvery_;
    double nextSample_ = 0.0;
    double nextMemory_ = 0.0;
    double earnedAtLastSample_ = 0.0;
    engine::Ref<game::GoldManager> wallet_;
    double lastGold_ = 0.0;
    double goldEarned_ = 0.0;
    double goldSpent_ = 0.0;
    std::map<int, double> levelSeconds_;
    std::vector<bool> unlocked_;
    std::vector<AreaOpening> openings_;
    std::vector<RunSample> samples_;
    std::vector<long> rssKbByHour_;
    std::vector<long> heapKbByHour_;
    std::vector<ParkRun> parks_;
    std::vector<ParkSale> sales_;
    std::vector<MilestoneMark> milestones_;
    int knownStars_ = -1;
    // The wallet of the park just sold: until the new park's scene replaces it, what is seen
    // belongs to the old park.
    const game::GoldManager* soldWallet_ = nullptr;
    int knownMilestones_ = -1;  // bits of the milestones reached, -1 before the first look
};

}  // namespace sim
