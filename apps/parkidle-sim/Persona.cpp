#include "apps/parkidle-sim/Persona.h"

namespace sim {

namespace {
constexpr double kDaySeconds = 86400.0;
}  // namespace

Persona Persona::Named(const std::string& name) {
    Persona persona;
    persona.name = name;
    persona.tuning.levelUpRestSeconds = 0.0;
    // The sale is judged over half a day of the clock (two days for the once-a-day player), so
    // that several sessions stand behind each judgement; over ten minutes for the one who never stops.
    if (name == "casual") {
        persona.openAt = {8 * 60, 12 * 60 + 30, 18 * 60, 22 * 60};
        persona.sessionSeconds = 300.0;
        persona.tuning.adShare = 0.5;
        persona.tuning.welcomeBackTripled = true;
        // Sells readily: a quarter more stars in half a day is not worth waiting for.
        persona.tuning.sellJudgeSeconds = 0.5 * kDaySeconds;
        persona.tuning.sellGrowthBelow = 0.25;
    } else if (name == "idle") {
        persona.openAt = {20 * 60};
        persona.sessionSeconds = 120.0;
        persona.tuning.adShare = 0.0;
        persona.tuning.welcomeBackTripled = false;
        persona.tuning.sellJudgeSeconds = 2.0 * kDaySeconds;
        persona.tuning.sellGrowthBelow = 0.25;
    } else {
        persona.name = "greedy";
        persona.tuning.sellJudgeSeconds = 600.0;
    }
    return persona;
}

}  // namespace sim
