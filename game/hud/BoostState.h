#pragma once

namespace game {

// The two timed boosts.
enum class Boost {
    DoubledIncome,  // every sale pays twice its price
    DoubledSpeed,   // the game runs at twice its speed
};

// The boosts in force, as the HUD's countdowns hold them: which run and how many seconds each
// has left. Whoever sells or shows a figure reads it when it starts listening and then follows
// its changes, so what opens during a boost has it from its first sale.
struct BoostState {
    bool doubledIncome = false;       // the doubled-income countdown runs
    bool doubledSpeed = false;        // the speed countdown runs
    float doubledIncomeSeconds = 0;   // left of the doubled income, s; 0 when it does not run
    float doubledSpeedSeconds = 0;    // left of the doubled speed, s; 0 when it does not run

    bool Running(Boost boost) const { return boost == Boost::DoubledIncome ? doubledIncome : doubledSpeed; }
    float SecondsLeft(Boost boost) const {
        return boost == Boost::DoubledIncome ? doubledIncomeSeconds : doubledSpeedSeconds;
    }
    // What a sale is multiplied by.
    int IncomeFactor() const { return doubledIncome ? 2 : 1; }

    bool operator==(const BoostState&) const = default;
};

}  // namespace game
