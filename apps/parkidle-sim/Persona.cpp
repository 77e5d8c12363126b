#include "Persona.h"

namespace sim {

namespace {
constexpr double kDaySeconds = 86400.0;
}  // namespace

Persona Persona::Named(const std::string& name) {
    Persona persona;
    persona.name = name;
    // The sale is judged over a day of the clock (two for the once-a-day player), so that several
    // sessions stand behind each judgement; over ten minutes for the one who never stops.
    if (name == "casual") {
        persona.openAt = {8 * 60, 12 * 60 + 30, 18 * 60, 22 * 60};
        persona.sessionSeconds = 300.0;
        persona.tuning.adShare = 0.5;
        persona.tuning.welcomeBackTripled = true;
        persona.tuning.sellJudgeSeconds = kDaySeconds;
    } else if (name == "idle") {
        persona.openAt = {20 * 60};
        persona.sessionSeconds = 120.0;
        persona.tuning.adShare = 0.0;
        persona.tuning.welcomeBackTripled = false;
        persona.tuning.sellJudgeSeconds = 2.0 * kDaySeconds;
    } else {
        persona.name = "greedy";
        persona.tuning.sellJudgeSeconds = 600.0;
    }
    return persona;
}

}  // namespace sim
