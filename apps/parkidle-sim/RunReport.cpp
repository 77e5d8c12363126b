/*
 * Turns a recorded run into its outputs: a JSON report, a text for people, a CSV table and an SVG
 * plot. BuildRunReport gathers the figures from the recorder, the session and the game state, and
 * RunReportText reads only that JSON, so a key renamed in one has to be renamed in the other.
 * RunCsv and RunSvg work straight from the recorder, whose last row should already be in place.
 * Times come in two kinds, seconds of play and seconds of the local clock, and each figure has to
 * stay with one of them. WriteTextFile puts a finished text on disk.
 */
#include "apps/parkidle-sim/RunReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "apps/parkidle-sim/GameStateReport.h"
#include "apps/parkidle-sim/GreedyPlayer.h"
#include "game/insight/LimitingStage.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/core/Log.h"

namespace sim {

using nlohmann::ordered_json;

namespace {

constexpr double kHour = 3600.0;

// Of the levels in `reachedAt` (level -> the second it was first reached), the one at `level` or
// higher reached first; 0 when none.
int FirstReachedFrom(const std::map<int, double>& reachedAt, int level) {
    // A level can be passed between two looks and have no entry: with 9 at 100 s, 11 at 250 s and
    // 12 at 400 s, asking for 10 gives 11. Times are compared because the lowest level need not be
    // the earliest: a save played on at level 30 may be sold, and level 10 is then reached later.
    int first = 0;
    for (const auto& [reached, seconds] : reachedAt)
        if (reached >= level && (first == 0 || seconds < reachedAt.at(first))) first = reached;
    return first;
}

// First second of play at which the level was `level` or higher; negative when never.
double SecondsToLevel(const RunRecorder& recorder, int level) {
    const int reached = FirstReachedFrom(recorder.levelSeconds(), level);
    return reached == 0 ? -1.0 : recorder.levelSeconds().at(reached);
}

// A negative time is the mark for "never"; in the JSON it becomes null so that no reader takes -1
// for a time.
ordered_json SecondsOrNull(double seconds) { return seconds < 0.0 ? ordered_json(nullptr) : ordered_json(seconds); }

std::string Clock(double seconds) {
    if (seconds < 0.0) return "not reached";
    // Rounded to whole seconds first, then split: 3725.4 gives 3725 and so "1:02:05". Hours are
    // not wrapped at a day, so 90000 gives "25:00:00".
    const long s = std::lround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
    return text;
}

// Short amounts for people: 1234567 -> "1.23M".
std::string Short(double value) {
    static const char* units[] = {"", "K", "M", "B", "T", "aa", "ab", "ac", "ad"};
    int unit = 0;
    double v = std::fabs(value);
    // Stops at the last unit, index 8, so larger amounts get more digits in front of "ad" instead
    // of reading past the table.
    while (v >= 1000.0 && unit < 8) {
        v /= 1000.0;
        ++unit;
    }
    char text[32];
    // Whole amounts below 1000 have no decimals: 250 stays "250", while 12.5 becomes "12.50". The
    // sign comes from value because v is its absolute amount.
    std::snprintf(text, sizeof text, "%s%.*f%s", value < 0 ? "-" : "", unit == 0 && v == std::floor(v) ? 0 : 2, v,
                  units[unit]);
    return text;
}

ordered_json Throughput(const game::StageCounts& c, double seconds) {
    const double hours = seconds / kHour;
    // Half an hour of play with 45 guests gives 90 per hour; a run of no length gives 0 instead of
    // a division by zero.
    auto perHour = [&](long long n) { return hours > 0.0 ? static_cast<double>(n) / hours : 0.0; };
    ordered_json t;
    t["guestsArriving"] = c.guestsArriving;
    t["preFilledGuests"] = c.preFilledGuests;
    t["servedAtBooths"] = c.servedAtBooths;
    t["joinedAreaQueues"] = c.joinedAreaQueues;
    t["servedAtStalls"] = c.servedAtStalls;
    t["turnedAway"] = c.turnedAway();
    t["turnedAwayAtGate"] = c.turnedAwayAtGate();
    t["turnedAwayAtAreas"] = c.turnedAwayAtAreas();
    // The indexes follow the area ids in RunRecorder::AreaName, so the two lists have to change
    // together.
    t["servedAtStall"] = {{"Japan", c.servedAtStall[0]}, {"China", c.servedAtStall[1]}, {"Mexico", c.servedAtStall[2]}};
    t["perHour"] = {{"guestsArriving", perHour(c.guestsArriving)},
                    {"servedAtBooths", perHour(c.servedAtBooths)},
                    {"servedAtStalls", perHour(c.servedAtStalls)},
                    {"turnedAway", perHour(c.turnedAway())}};
    t["boothUtilisation"] = c.boothUtilisation();
    t["stallUtilisation"] = c.stallUtilisation();
    return t;
}

// "3d 04:05" past a day, "4:05:00" within one.
std::string ClockLong(double seconds) {
    // Negative times also take this way out and come back as "not reached".
    if (seconds < 86400.0) return Clock(seconds);
    const long s = std::lround(seconds);
    char text[40];
    // Seconds are dropped and hours wrap at 24: 273900 is 3 days, 4 hours and 5 minutes, written
    // "3d 04:05".
    std::snprintf(text, sizeof text, "%ldd %02ld:%02ld", s / 86400, (s / 3600) % 24, (s / 60) % 60);
    return text;
}

// PersonaReport writes these levels as keys and RunReportText looks the same keys up. The text
// also leaves out the comma after level 45, so that level has to stay last.
constexpr int kReportedLevels[] = {10, 20, 30, 45};

// The persona's long game: each park's levels and openings, the sales, the milestones, and the
// longest wait between two new goals (a level, an area, a milestone, a sale), by the clock.
ordered_json PersonaReport(const RunRecorder& recorder, double clockSeconds) {
    ordered_json parks = ordered_json::array();
    // Goals are collected as clock seconds since the start of the run, while the times in a park's
    // entry count from that park's own start.
    std::vector<double> goals;
    for (const ParkRun& park : recorder.parks()) {
        ordered_json entry;
        entry["park"] = park.number;
        entry["startedAt"] = park.startClock;
        ordered_json levels = ordered_json::object();
        ordered_json played = ordered_json::object();
        for (int level : kReportedLevels) {
            // With a park begun at clock 90000 and level 20 first seen at 97200, clockToLevel
            // holds 7200. Both maps in ParkRun are filled together, so a level found in levelClock
            // is in levelPlayed too.
            const int reached = FirstReachedFrom(park.levelClock, level);
            levels[std::to_string(level)] =
                reached == 0 ? ordered_json(nullptr) : ordered_json(park.levelClock.at(reached) - park.startClock);
            played[std::to_string(level)] =
                reached == 0 ? ordered_json(nullptr) : ordered_json(park.levelPlayed.at(reached) - park.startPlayed);
        }
        entry["clockToLevel"] = std::move(levels);
        entry["playedToLevel"] = std::move(played);
        ordered_json openings = ordered_json::array();
        for (const AreaOpening& opening : park.openings) {
            openings.push_back({{"name", opening.name}, {"after", opening.seconds - park.startClock}});
            goals.push_back(opening.seconds);
        }
        entry["areasOpened"] = std::move(openings);
        bool first = true;
        for (const auto& [level, when] : park.levelClock) {
            // The map runs from the lowest level up, so the entry passed over is the level the
            // park began with: levels 1, 2 and 3 in park 2 add two goals, in park 1 three.
            if (!first || park.number == 1) goals.push_back(when);  // a sale's new level 1 is no goal
            first = false;
        }
        parks.push_back(std::move(entry));
    }
    ordered_json sales = ordered_json::array();
    for (const ParkSale& sale : recorder.sales()) {
        sales.push_back({{"at", sale.clockSeconds}, {"played", sale.playedSeconds}, {"starsGained", sale.starsGained},
                         {"starsAfter", sale.starsAfter}});
        goals.push_back(sale.clockSeconds);
    }
    ordered_json milestones = ordered_json::array();
    for (const MilestoneMark& mark : recorder.milestones()) {
        milestones.push_back({{"at", mark.clockSeconds}, {"title", mark.title}});
        goals.push_back(mark.clockSeconds);
    }
    // The goals were added kind by kind, park by park; the gaps below mean something only once
    // they are in order of time.
    std::sort(goals.begin(), goals.end());
    // The first wait counts from the start of the run. Goals at 600, 4200 and 5000 in a run of
    // 12000 clock seconds give waits of 600, 3600 and 800, and the 7000 left at the end is the
    // longest.
    double longest = 0.0, last = 0.0;
    for (double at : goals) {
        longest = std::max(longest, at - last);
        last = at;
    }
    longest = std::max(longest, clockSeconds - last);  // the wait still going at the end
    ordered_json persona;
    persona["clockSeconds"] = clockSeconds;
    persona["parks"] = std::move(parks);
    persona["sales"] = std::move(sales);
    persona["milestones"] = std::move(milestones);
    persona["goals"] = goals.size();
    persona["longestWaitForAGoal"] = longest;
    return persona;
}

}  // namespace

// Collects the figures into one JSON object whose keys keep the order they are set in. player may
// be null, and then there is no "player" key; "persona" and "longGame" appear only when
// options.player is set.
ordered_json BuildRunReport(const SimOptions& options, const SimSession& session, const RunRecorder& recorder,
                            const PlayerStats* player) {
    const double seconds = session.realSeconds();
    // Read once, so the headline figures below and the full "state" at the end describe the same
    // moment.
    const ordered_json state = GameState();
    ordered_json report;
    report["seconds"] = seconds;
    report["seed"] = options.seed;
    report["autoplay"] = options.autoplay;
    report["fast"] = options.fast;
    report["frames"] = session.frames();
    // The second argument is the fallback for a missing key, and its type decides how the value is
    // read: 0.0 keeps fractions, an int would cut them off.
    report["gold"] = state.value("gold", 0.0);
    report["goldText"] = state.value("goldText", std::string("0"));
    report["gem"] = state.value("gem", 0.0);
    report["level"] = state.value("level", 0);
    report["exp"] = state.value("exp", 0.0);
    report["timeToLevel20"] = SecondsOrNull(SecondsToLevel(recorder, 20));
    report["timeToLevel45"] = SecondsOrNull(SecondsToLevel(recorder, 45));
    report["goldEarned"] = recorder.goldEarned();
    report["goldSpent"] = recorder.goldSpent();
    report["goldPerHour"] = seconds > 0.0 ? recorder.goldEarned() / (seconds / kHour) : 0.0;

    const game::StageCounts& total = session.park().counts();
    report["throughput"] = Throughput(total, seconds);
    // The limit now matters more than the limit of the first minutes: judge the last hour.
    game::StageCounts recent = total;
    double recentSeconds = seconds;
    const auto& samples = recorder.samples();
    // Goes back from the newest row to the first one at least an hour old. The counts are running
    // totals, so subtracting that row leaves the last hour: a run of 9000 s with a row each minute
    // uses the one at 5400. A run with no row that old is judged as a whole.
    for (auto it = samples.rbegin(); it != samples.rend(); ++it) {
        if (seconds - it->seconds >= kHour - 1e-6) {
            recent = total - it->counts;
            recentSeconds = seconds - it->seconds;
            break;
        }
    }
    const game::LimitingStage limit = game::FindLimitingStage(recent);
    report["limitingStage"] = limit.stage;
    report["limitingReason"] = limit.reason;
    report["limitJudgedOverSeconds"] = recentSeconds;

    ordered_json openings = ordered_json::array();
    // These are seconds of play; the openings under "longGame" are in clock seconds.
    for (const AreaOpening& opening : recorder.openings())
        openings.push_back({{"id", opening.id}, {"name", opening.name}, {"seconds", opening.seconds}});
    report["areasOpened"] = std::move(openings);
    ordered_json levels = ordered_json::object();
    // JSON keys are text, but the map is walked by number and ordered_json keeps that order, so
    // "2" stands before "10".
    for (const auto& [level, at] : recorder.levelSeconds()) levels[std::to_string(level)] = at;
    report["levelReachedAt"] = std::move(levels);
    if (player) report["player"] = ToJson(*player);
    if (!options.player.empty()) {
        report["persona"] = options.player;
        report["longGame"] = PersonaReport(recorder, session.clockSeconds());
    }
    report["state"] = state;
    return report;
}

// Expects an object from BuildRunReport: looking up a missing key in a const JSON object is
// undefined, so only the optional parts are tested with contains first.
std::string RunReportText(const ordered_json& r) {
    std::ostringstream out;
    // Undoes SecondsOrNull: null turns back into -1, which Clock prints as "not reached".
    auto seconds = [&](const char* key) { return r[key].is_null() ? -1.0 : r[key].get<double>(); };
    const ordered_json& t = r["throughput"];
    char line[256];
    // dump() prints a number as it is stored, so this line need not know the integer types of the
    // frames and the seed.
    std::snprintf(line, sizeof line, "played %s (%s frames), seed %s, autoplay %s%s\n",
                  Clock(r["seconds"].get<double>()).c_str(), r["frames"].dump().c_str(), r["seed"].dump().c_str(),
                  r["autoplay"].get<std::string>().c_str(), r["fast"].get<bool>() ? ", fast walking" : "");
    out << line;
    out << "gold " << r["goldText"].get<std::string>() << ", gems " << Short(r["gem"].get<double>()) << ", level "
        << r["level"].dump() << "\n";
    out << "time to level 20: " << Clock(seconds("timeToLevel20")) << ", to level 45: " << Clock(seconds("timeToLevel45"))
        << "\n";
    out << "gold per hour: " << Short(r["goldPerHour"].get<double>()) << " (earned " << Short(r["goldEarned"].get<double>())
        << ", spent " << Short(r["goldSpent"].get<double>()) << ")\n";
    std::snprintf(line, sizeof line,
                  "guests: %lld arriving, %lld pre-filled, %lld served at booths, %lld served at stalls, %lld turned "
                  "away (%lld at the gate, %lld at the areas)\n",
                  t["guestsArriving"].get<long long>(), t["preFilledGuests"].get<long long>(),
                  t["servedAtBooths"].get<long long>(),
                  t["servedAtStalls"].get<long long>(), t["turnedAway"].get<long long>(),
                  t["turnedAwayAtGate"].get<long long>(), t["turnedAwayAtAreas"].get<long long>());
    out << line;
    out << "income is limited by the " << r["limitingStage"].get<std::string>() << ": "
        << r["limitingReason"].get<std::string>() << "\n";
    for (const auto& opening : r["areasOpened"])
        out << opening["name"].get<std::string>() << " opened at " << Clock(opening["seconds"].get<double>()) << "\n";
    if (r.contains("player")) out << "player: " << r["player"].dump() << "\n";
    if (r.contains("longGame")) {
        const ordered_json& g = r["longGame"];
        out << "persona " << r["persona"].get<std::string>() << " over " << ClockLong(g["clockSeconds"].get<double>())
            << " of the clock (times from each park's start)\n";
        for (const auto& park : g["parks"]) {
            out << "park " << park["park"].dump() << " from " << ClockLong(park["startedAt"].get<double>()) << ":";
            for (int level : kReportedLevels) {
                // Both entries come from the same lookup in PersonaReport and are null together,
                // so testing one of them is enough.
                const ordered_json& at = park["clockToLevel"][std::to_string(level)];
                const ordered_json& played = park["playedToLevel"][std::to_string(level)];
                out << " level " << level << " "
                    << (at.is_null() ? std::string("-") : ClockLong(at.get<double>()) + " (" +
                                                            Clock(played.get<double>()) + " played)");
                out << (level == 45 ? "" : ",");
            }
            for (const auto& opening : park["areasOpened"])
                out << "; " << opening["name"].get<std::string>() << " " << ClockLong(opening["after"].get<double>());
            out << "\n";
        }
        for (const auto& sale : g["sales"])
            out << "sold at " << ClockLong(sale["at"].get<double>()) << " (" << Clock(sale["played"].get<double>())
                << " played): +" << sale["starsGained"].dump() << " stars, " << sale["starsAfter"].dump() << " in all\n";
        out << "milestones:";
        for (const auto& mark : g["milestones"])
            out << " " << mark["title"].get<std::string>() << " " << ClockLong(mark["at"].get<double>()) << ";";
        out << "\nlongest wait for a new goal: " << ClockLong(g["longestWaitForAGoal"].get<double>()) << " ("
            << g["goals"].dump() << " goals)\n";
    }
    return out.str();
}

// One line for each recorded row. The guest columns are running totals, so the figure for a
// stretch is the difference between two rows.
std::string RunCsv(const RunRecorder& recorder) {
    std::ostringstream out;
    out << "minute,seconds,gameTime,gold,gem,level,exp,incomePerSecond,profitPerSecond,timeScale,guestsActive,"
           "guestsArriving,servedAtBooths,servedAtStalls,turnedAwayAtGate,turnedAwayAtAreas\n";
    char row[512];
    for (const RunSample& s : recorder.samples()) {
        // The values have to stay in the order of the header above. %.17g writes enough digits to
        // read gold and gems back as exactly the same double.
        std::snprintf(row, sizeof row, "%.2f,%.3f,%.3f,%.17g,%.17g,%d,%d,%.6g,%.6g,%g,%d,%lld,%lld,%lld,%lld,%lld\n",
                      s.seconds / 60.0, s.seconds, s.gameTime, s.gold, s.gem, s.level, s.exp, s.incomePerSecond,
                      s.profitPerSecond, static_cast<double>(s.timeScale), s.guestsActive, s.counts.guestsArriving,
                      s.counts.servedAtBooths, s.counts.servedAtStalls, s.counts.turnedAwayAtGate(),
                      s.counts.turnedAwayAtAreas());
        out << row;
    }
    return out.str();
}

namespace {

// One panel of the plot: a series against the time of the clock.
struct Panel {
    const char* title;
    const char* colour;
    // A plain function pointer, so the lambdas given to it cannot capture anything.
    double (*value)(const RunSample&);
    bool log;  // amounts span many powers of ten: a log scale shows the first hour too
};

// All in SVG units. The plot area runs from x = 90 to 930, and the three panels begin at y = 40,
// 290 and 540.
constexpr double kWidth = 960, kPanelHeight = 200, kLeft = 90, kRight = 30, kTop = 40, kGap = 50;
constexpr double kPlotWidth = kWidth - kLeft - kRight;

// A label that stays inside the plot: left of its mark when it would run past the right edge.
void MarkLabel(std::ostringstream& svg, double x, double y, const std::string& text, const char* colour,
               int fontSize = 12) {
    // The width is an estimate of 0.6 of the font size per character. Twenty characters at size 12
    // take 144, so a mark at x = 800 would reach 948, past the edge at 930, and its label ends at
    // 796 instead.
    const double width = 0.6 * fontSize * static_cast<double>(text.size());
    const bool flip = x + 4 + width > kLeft + kPlotWidth;
    char buf[512];
    std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" fill=\"%s\" font-size=\"%d\"%s>%s</text>\n",
                  flip ? x - 4 : x + 4, y, colour, fontSize, flip ? " text-anchor=\"end\"" : "", text.c_str());
    svg << buf;
}

std::string Svg(const RunRecorder& recorder) {
    const Panel panels[] = {
        {"gold (log scale)", "#c98a00", [](const RunSample& s) { return s.gold; }, true},
        {"income per second, earned (log scale)", "#2a7ab0", [](const RunSample& s) { return s.incomePerSecond; }, true},
        {"player level", "#3c9a3c", [](const RunSample& s) { return static_cast<double>(s.level); }, false},
    };
    const auto& samples = recorder.samples();
    // Made for three panels: the loop, the axis position and levelTop count on that number and
    // order as well.
    const double height = kTop + 3 * kPanelHeight + 2 * kGap + 50;
    // The axis ends at the last row, so Finish has to run before the plot or later marks fall
    // outside it. The minimum of 60 keeps x() from dividing by zero.
    double maxSeconds = samples.empty() ? 60.0 : std::max(60.0, samples.back().clockSeconds);
    auto x = [&](double seconds) { return kLeft + kPlotWidth * seconds / maxSeconds; };
    // The choice depends on the length of the whole axis, and the caption under the axis repeats
    // the same two-day test, so both have to change together.
    auto timeText = [&](double seconds) { return maxSeconds > 2 * 86400.0 ? ClockLong(seconds) : Clock(seconds); };

    std::ostringstream svg;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n",
                  kWidth, height, kWidth, height);
    svg << buf << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << kLeft << "\" y=\"22\" font-size=\"16\">parkidle-sim run: gold, income and level over "
        << timeText(maxSeconds) << " of the clock</text>\n";
    for (int p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const double y0 = kTop + p * (kPanelHeight + kGap);
        double low = 0.0, high = 0.0;  // the value range (powers of ten on a log scale)
        if (panel.log) {
            double smallest = 0.0, largest = 0.0;
            for (const RunSample& s : samples) {
                const double v = panel.value(s);
                // Zero and negative values have no logarithm and are left out of the range;
                // smallest == 0.0 can therefore mean that nothing has been found yet.
                if (v <= 0.0) continue;
                smallest = smallest == 0.0 ? v : std::min(smallest, v);
                largest = std::max(largest, v);
            }
            // The range is widened to whole powers of ten: values from 35 to 52000 give 1 to 5. If
            // all are exactly 100, low is 2 and high is raised to 3, so that y() never divides by
            // zero.
            low = smallest > 0.0 ? std::floor(std::log10(smallest)) : 0.0;
            high = largest > 0.0 ? std::max(low + 1.0, std::ceil(std::log10(largest))) : 1.0;
        } else {
            for (const RunSample& s : samples) high = std::max(high, panel.value(s));
            // Five percent of headroom keeps the highest point off the frame: a top level of 20
            // gives a scale up to 21.
            high = high <= 0.0 ? 1.0 : high * 1.05;
        }
        // Nothing (0 or less) sits on the floor of a log panel.
        auto y = [&](double v) {
            // SVG y grows downwards, so the share is taken off the panel's bottom. On a log scale
            // from 1 to 5, 1000 has the logarithm 3 and lands halfway up, 100 above the floor.
            const double at = panel.log ? (v > 0.0 ? std::log10(v) : low) : v;
            return y0 + kPanelHeight - kPanelHeight * (std::clamp(at, low, high) - low) / (high - low);
        };
        std::snprintf(buf, sizeof buf,
                      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" stroke=\"#999\"/>\n",
                      kLeft, y0, kPlotWidth, kPanelHeight);
        svg << buf;
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">%s</text>\n", kLeft + 6,
                      y0 + 16, panel.title);
        svg << buf;
        // A tick at each power of ten (every few when there are many), or at each quarter.
        const int decades = static_cast<int>(high - low);
        // Division by six, rounded up: 13 decades give a step of 3 and ticks at 0, 3, 6, 9 and 12.
        // Up to six decades each get their own tick.
        const int every = panel.log ? std::max(1, (decades + 5) / 6) : 1;
        const int ticks = panel.log ? decades : 4;
        for (int tick = 0; tick <= ticks; tick += every) {
            const double v = panel.log ? std::pow(10.0, low + tick) : high * tick / 4.0;
            // The strings behind the c_str() calls are temporaries that last until this statement
            // ends, so they have to be made inside the call. Linear labels are rounded while their
            // lines are not: with a top of 21, the line at 5.25 is marked 5.
            std::snprintf(buf, sizeof buf,
                          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#eee\"/>"
                          "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n",
                          kLeft, y(v), kLeft + kPlotWidth, y(v), kLeft - 6, y(v) + 4,
                          panel.log ? Short(v).c_str() : std::to_string(static_cast<int>(std::lround(v))).c_str());
            svg << buf;
        }
        svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << panel.colour << "\" points=\"";
        double lastY = 0.0;
        bool first = true;
        for (const RunSample& s : samples) {
            const double px = x(s.clockSeconds), py = y(panel.value(s));
            // An extra point at the old height comes first, so going from level 3 to 4 draws a
            // flat line up to the new row and then an upright one, not a slope.
            if (!panel.log && !first) {  // levels change in steps
                std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px, lastY);
                svg << buf;
            }
            std::snprintf(buf, sizeof buf, "%.1f,%.1f ", px, py);
            svg << buf;
            lastY = py;
            first = false;
        }
        svg << "\"/>\n";
    }
    // The time axis under the last panel, a tick every sixth of the run.
    const double axisY = kTop + 3 * kPanelHeight + 2 * kGap;
    for (int tick = 0; tick <= 6; ++tick) {
        const double seconds = maxSeconds * tick / 6.0;
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", x(seconds),
                      axisY + 18, timeText(seconds).c_str());
        svg << buf;
    }
    std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">time of the clock (%s)</text>\n",
                  kLeft + kPlotWidth / 2, axisY + 38, maxSeconds > 2 * 86400.0 ? "days, hh:mm" : "h:mm:ss");
    svg << buf;
    // Area openings and sales across the panels, labelled inside the gold panel.
    int row = 0;
    // Openings and sales share the row counter. Their labels take baselines 74, 88, 102 and 116 in
    // turn, so neighbouring marks do not write over each other.
    auto line = [&](double at, const char* colour, const std::string& text) {
        const double px = x(at);
        std::snprintf(buf, sizeof buf,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-dasharray=\"6 4\"/>\n",
                      px, kTop, px, axisY, colour);
        svg << buf;
        MarkLabel(svg, px, kTop + 34 + 14 * (row++ % 4), text, colour);
    };
    // The parks' own openings are used because they are in clock seconds like the axis;
    // recorder.openings() holds seconds of play.
    for (const ParkRun& park : recorder.parks())
        for (const AreaOpening& opening : park.openings)
            line(opening.seconds, "#c0392b", opening.name + " opens " + timeText(opening.seconds));
    for (const ParkSale& sale : recorder.sales())
        line(sale.clockSeconds, "#7d3c98", "sold: +" + std::to_string(sale.starsGained) + " stars");
    // Levels 20 and 45 of each park and the milestones, inside the level panel.
    const double levelTop = kTop + 2 * (kPanelHeight + kGap);
    int levelRow = 0;
    for (const ParkRun& park : recorder.parks()) {
        for (int level : {20, 45}) {
            // Looks for the exact level, unlike FirstReachedFrom, and prints the time since the
            // run began, not since the park's start.
            auto found = park.levelClock.find(level);
            if (found == park.levelClock.end()) continue;
            std::snprintf(buf, sizeof buf, "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"#3c9a3c\"/>\n",
                          x(found->second), levelTop + kPanelHeight);
            svg << buf;
            MarkLabel(svg, x(found->second), levelTop + kPanelHeight - 8 - 14 * (levelRow++ % 3),
                      "level " + std::to_string(level) + " at " + timeText(found->second), "#3c9a3c");
        }
    }
    int milestoneRow = 0;
    for (const MilestoneMark& mark : recorder.milestones()) {
        const double px = x(mark.clockSeconds);
        // A small triangle with its tip at px: the path begins 4 to the left, goes up 8 and comes
        // down again 4 to the right.
        std::snprintf(buf, sizeof buf, "<path d=\"M%.1f %.1fl4 -8l4 8z\" fill=\"#e67e22\"/>\n", px - 4,
                      levelTop + 30.0);
        svg << buf;
        // Eight rows in turn, with baselines from 584 to 668, keep the titles inside the level
        // panel, which ends at 740.
        MarkLabel(svg, px, levelTop + 44 + 12 * (milestoneRow++ % 8), mark.title, "#a04000", 10);
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

std::string RunSvg(const RunRecorder& recorder) { return Svg(recorder); }

// Replaces the file's whole content; returns false, after logging the path, when any step failed.
bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing comes before the test because buffered text may be written only now, and a full disk
    // would show up here. A failed open also leaves the stream in a failed state, so one test
    // covers every step.
    file.close();
    if (!file) {
        engine::Log::Error("Could not write " + path);
        return false;
    }
    return true;
}

}  // namespace sim
