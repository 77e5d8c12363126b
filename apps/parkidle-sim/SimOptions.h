#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace sim {

// Command line of parkidle-sim. Unknown options are errors, so a typo never runs a long
// simulation with the wrong settings.
struct SimOptions {
    std::string command = "run";      // run | script | trial
    std::string dataDir;              // empty: the default persistent data folder
    std::uint64_t seed = 1;
    double seconds = 0.0;             // game seconds to run at 30 frames per second
    std::string scene;                // empty: the game's first scene
    bool verbose = false;             // the log on the console too, not only in the log file
    std::string autoplay = "none";    // none | greedy | badge
    int untilLevel = 0;               // stop once the player level reaches it (0: play all the time)
    // A persona (greedy | casual | idle) plays instead of the autoplay: greedy plays without a
    // break and sells the park; casual and idle open the game at their hours of the day and
    // leave it closed in between. Empty: none.
    std::string player;
    bool fast = false;                // straight-line walking instead of the crowd
    bool watched = false;             // place what only the eye needs as if the frames were seen
    std::string reportPath;           // JSON summary
    std::string csvPath;              // one row per sampled minute
    std::string svgPath;              // plot of gold, income and level over time
    std::string perfPath;             // wall time and memory of the run (JSON)
    std::string purchasesPath;        // the automatic player's purchases, one row each (CSV)
    std::string crowdWatchPath;       // how the crowd walked (JSON); the crowd only, not --fast
    std::string scriptPath;           // script mode: file of commands, "-" or empty for standard input
    bool help = false;
};

struct ParseResult {
    std::optional<SimOptions> options;
    std::string error;  // set when options is empty
};

ParseResult ParseSimOptions(const std::vector<std::string>& args);
const char* SimUsage();

}  // namespace sim
