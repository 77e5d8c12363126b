#pragma once

#include <string>
#include <vector>

namespace game {

// The line under the welcome back's amount that says what the amount is: how long the player
// was away, which part of that time the park earned for (the paid stretch is capped), and what
// became of the boosts. Boost countdowns stand still while the game is closed, so none runs out
// while away; the line says which are waiting.
class AwaySummary {
public:
    struct Boost {
        std::string name;         // "x2 income", "x2 speed"
        double secondsLeft = 0.0;  // what the countdown resumes with
    };

    // "Away 2 h 14 min — the park earned for the first 5 min", then the boosts, e.g.
    // "No boost ran out: x2 income resumes at 01:30". `doubled`: the amount was earned at x2.
    static std::string Line(double awaySeconds, double paidSeconds, bool doubled, const std::vector<Boost>& boosts);
    // "45 s", "5 min", "2 h 14 min", "3 d 4 h": the two largest units, rounded down.
    static std::string Duration(double seconds);
};

}  // namespace game
