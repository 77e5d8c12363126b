#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sim {

// Puts the park report's advice to the test a player would: from one save, the upgrade the
// report names and every other upgrade priced within `priceSpan` times of it are each bought
// once, in a game of their own started from that save with the same seed, and the gold the park
// then earns over `seconds` of play is compared, with buying nothing as the floor.
struct TrialOptions {
    std::string saveDir;        // folder holding the save; never written (each game plays a copy)
    std::uint64_t seed = 1;
    bool fast = true;
    double warmupSeconds = 60.0;  // real seconds played before the advice is read (the report's window fills)
    double seconds = 600.0;       // real seconds of play after the purchase
    double priceSpan = 3.0;
    // Of the other upgrades within the span, those the flow model expects most of, at most this
    // many (a short check); all of them when negative.
    int mostOthers = -1;
    // Gold in the wallet as the game starts: the save's own when 0. The trial sets it to cover
    // every upgrade compared (the span times the named one's price) when the save holds less.
    double gold = 0.0;
};

struct TrialRun {
    std::string widget;     // the upgrade's button; empty for buying nothing
    double price = 0.0;
    double modelGain = 0.0;  // gold per second the flow model expected it to add
    double earned = 0.0;     // gold the park earned over the stretch (the price not taken off)
    bool bought = false;
};

struct TrialResult {
    std::string named;       // the report's upgrade
    std::string sentence;    // the report's sentence
    int playerLevel = 0;
    TrialRun nothing;
    std::vector<TrialRun> runs;  // the named upgrade first, then the others within the span
    // Every option the advice weighed when the report was read (price and the model's gain; not
    // played), whatever its price.
    std::vector<TrialRun> options;
    // The named upgrade's earnings over the best run's, and over buying nothing's.
    double ShareOfBest() const;
    double OverNothing() const;
};

TrialResult RunAdviceTrial(const TrialOptions& options);
nlohmann::ordered_json ToJson(const TrialResult& result);

}  // namespace sim
