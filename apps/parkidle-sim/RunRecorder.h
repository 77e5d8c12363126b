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
    bool walletLoaded_ = false;  // the wallet held its save's balance at the last look
    double goldSpent_ = 0.0;
    std::map<int, double> levelSeconds_;
    std::vector<bool> unlocked_;
    std::vector<AreaOpening> openings_;
    std::vector<RunSample> samples_;
    std::vector<long> rssKbByHour_;
    std::vector<long> heapKbByHour_;
};

}  // namespace sim
