/*
 * Builds the sentence that explains the offline amount. Line joins the time away, the paid stretch
 * and the waiting boosts, and uses Duration for both time spans. Both work from their arguments
 * alone and keep no state.
 */
#include "game/insight/AwaySummary.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string AwaySummary::Duration(double seconds) {
    // Negative, NaN and infinite inputs become 0 and read "0 s"; this also keeps the cast away
    // from values that are not finite.
    const long long s = seconds > 0.0 && std::isfinite(seconds) ? static_cast<long long>(std::floor(seconds)) : 0;
    // For 8040 s this gives 0 days, 2 hours and 14 minutes.
    const long long days = s / 86400, hours = (s / 3600) % 24, minutes = (s / 60) % 60;
    std::string text;
    if (days > 0) {
        text = std::to_string(days) + " d";
        if (hours > 0) text.append(" ").append(std::to_string(hours)).append(" h");
    } else if (hours > 0) {
        text = std::to_string(hours) + " h";
        if (minutes > 0) text.append(" ").append(std::to_string(minutes)).append(" min");
    } else if (minutes > 0) {
        text = std::to_string(minutes) + " min";
    } else {
        text = std::to_string(s) + " s";
    }
    return text;
}

std::string AwaySummary::Line(double awaySeconds, double paidSeconds, bool doubled, const std::vector<Boost>& boosts) {
    std::string line = "Away " + Duration(awaySeconds) + " \u2014 the park earned ";
    // Half a second of slack hides rounding: 300 s paid of 300.4 s away still counts as all the
    // time.
    if (paidSeconds + 0.5 >= awaySeconds)
        line += "all the time";
    else
        line += "for the first " + Duration(paidSeconds);
    if (doubled) line += " at x2";
    std::string waiting;
    for (const Boost& boost : boosts) {
        if (boost.secondsLeft <= 0.0) continue;
        // Rounded up, so a boost with 0.2 s left shows 00:01 rather than 00:00.
        const long long s = static_cast<long long>(std::ceil(boost.secondsLeft));
        char clock[32];
        std::snprintf(clock, sizeof clock, "%02lld:%02lld", (s / 60) % 60, s % 60);
        waiting += (waiting.empty() ? "" : ", ") + boost.name + " resumes at " + clock;
    }
    if (!waiting.empty()) line += ". No boost ran out: " + waiting;
    return line;
}

}  // namespace game
