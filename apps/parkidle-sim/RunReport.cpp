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

// First second of play at which the level was `level` or higher; negative when never.
double SecondsToLevel(const RunRecorder& recorder, int level) {
    double best = -1.0;
    for (const auto& [reached, seconds] : recorder.levelSeconds())
        if (reached >= level && (best < 0.0 || seconds < best)) best = seconds;
    return best;
}

ordered_json SecondsOrNull(double seconds) { return seconds < 0.0 ? ordered_json(nullptr) : ordered_json(seconds); }

std::string Clock(double seconds) {
    if (seconds < 0.0) return "not reached";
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
    while (v >= 1000.0 && unit < 8) {
        v /= 1000.0;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%s%.*f%s", value < 0 ? "-" : "", unit == 0 && v == std::floor(v) ? 0 : 2, v,
                  units[unit]);
    return text;
}

ordered_json Throughput(const game::StageCounts& c, double seconds) {
    const double hours = seconds / kHour;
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
    t["servedAtStall"] = {{"Japan", c.servedAtStall[0]}, {"China", c.servedAtStall[1]}, {"Mexico", c.servedAtStall[2]}};
    t["perHour"] = {{"guestsArriving", perHour(c.guestsArriving)},
                    {"servedAtBooths", perHour(c.servedAtBooths)},
                    {"servedAtStalls", perHour(c.servedAtStalls)},
                    {"turnedAway", perHour(c.turnedAway())}};
    t["boothUtilisation"] = c.boothUtilisation();
    t["stallUtilisation"] = c.stallUtilisation();
    return t;
}

}  // namespace

ordered_json BuildRunReport(const SimOptions& options, const SimSession& session, const RunRecorder& recorder,
                            const PlayerStats* player) {
    const double seconds = session.realSeconds();
    const ordered_json state = GameState();
    ordered_json report;
    report["seconds"] = seconds;
    report["seed"] = options.seed;
    report["autoplay"] = options.autoplay;
    report["fast"] = options.fast;
    report["frames"] = session.frames();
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
    for (const AreaOpening& opening : recorder.openings())
        openings.push_back({{"id", opening.id}, {"name", opening.name}, {"seconds", opening.seconds}});
    report["areasOpened"] = std::move(openings);
    ordered_json levels = ordered_json::object();
    for (const auto& [level, at] : recorder.levelSeconds()) levels[std::to_string(level)] = at;
    report["levelReachedAt"] = std::move(levels);
    if (player) report["player"] = ToJson(*player);
    report["state"] = state;
    return report;
}

std::string RunReportText(const ordered_json& r) {
    std::ostringstream out;
    auto seconds = [&](const char* key) { return r[key].is_null() ? -1.0 : r[key].get<double>(); };
    const ordered_json& t = r["throughput"];
    char line[256];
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
    return out.str();
}

std::string RunCsv(const RunRecorder& recorder) {
    std::ostringstream out;
    out << "minute,seconds,gameTime,gold,gem,level,exp,incomePerSecond,profitPerSecond,timeScale,guestsActive,"
           "guestsArriving,servedAtBooths,servedAtStalls,turnedAwayAtGate,turnedAwayAtAreas\n";
    char row[512];
    for (const RunSample& s : recorder.samples()) {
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

// One panel of the plot: a series against the minutes of play.
struct Panel {
    const char* title;
    const char* colour;
    double (*value)(const RunSample&);
    bool step;  // levels change in steps
};

std::string Svg(const RunRecorder& recorder) {
    const double width = 960, panelHeight = 200, left = 90, right = 30, top = 40, gap = 50;
    const Panel panels[] = {
        {"gold", "#c98a00", [](const RunSample& s) { return s.gold; }, false},
        {"income per second (earned)", "#2a7ab0", [](const RunSample& s) { return s.incomePerSecond; }, false},
        {"player level", "#3c9a3c", [](const RunSample& s) { return static_cast<double>(s.level); }, true},
    };
    const auto& samples = recorder.samples();
    const double height = top + 3 * panelHeight + 2 * gap + 50;
    const double plotWidth = width - left - right;
    double maxSeconds = samples.empty() ? 60.0 : std::max(60.0, samples.back().seconds);
    auto x = [&](double seconds) { return left + plotWidth * seconds / maxSeconds; };

    std::ostringstream svg;
    char buf[512];
    std::snprintf(buf, sizeof buf,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f %.0f\" "
                  "font-family=\"sans-serif\" font-size=\"12\">\n",
                  width, height, width, height);
    svg << buf << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg << "<text x=\"" << left << "\" y=\"22\" font-size=\"16\">parkidle-sim run: gold, income and level over "
        << Clock(maxSeconds) << " of play</text>\n";
    for (int p = 0; p < 3; ++p) {
        const Panel& panel = panels[p];
        const double y0 = top + p * (panelHeight + gap);
        double maxValue = 0.0;
        for (const RunSample& s : samples) maxValue = std::max(maxValue, panel.value(s));
        if (maxValue <= 0.0) maxValue = 1.0;
        maxValue *= 1.05;
        auto y = [&](double v) { return y0 + panelHeight - panelHeight * v / maxValue; };
        std::snprintf(buf, sizeof buf,
                      "<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"none\" stroke=\"#999\"/>\n",
                      left, y0, plotWidth, panelHeight);
        svg << buf;
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" font-weight=\"bold\">%s</text>\n", left + 6,
                      y0 + 16, panel.title);
        svg << buf;
        for (int tick = 0; tick <= 4; ++tick) {
            const double v = maxValue * tick / 4.0;
            std::snprintf(buf, sizeof buf,
                          "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#eee\"/>"
                          "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"end\">%s</text>\n",
                          left, y(v), left + plotWidth, y(v), left - 6, y(v) + 4,
                          panel.step ? std::to_string(static_cast<int>(std::lround(v))).c_str() : Short(v).c_str());
            svg << buf;
        }
        svg << "<polyline fill=\"none\" stroke-width=\"2\" stroke=\"" << panel.colour << "\" points=\"";
        double lastY = 0.0;
        bool first = true;
        for (const RunSample& s : samples) {
            const double px = x(s.seconds), py = y(panel.value(s));
            if (panel.step && !first) {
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
    const double axisY = top + 3 * panelHeight + 2 * gap;
    for (int tick = 0; tick <= 6; ++tick) {
        const double seconds = maxSeconds * tick / 6.0;
        std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">%s</text>\n", x(seconds),
                      axisY + 18, Clock(seconds).c_str());
        svg << buf;
    }
    std::snprintf(buf, sizeof buf, "<text x=\"%.1f\" y=\"%.1f\" text-anchor=\"middle\">time played (h:mm:ss)</text>\n",
                  left + plotWidth / 2, axisY + 38);
    svg << buf;
    for (const AreaOpening& opening : recorder.openings()) {
        const double px = x(opening.seconds);
        std::snprintf(buf, sizeof buf,
                      "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"#c0392b\" stroke-dasharray=\"6 4\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" fill=\"#c0392b\">%s opens %s</text>\n",
                      px, top, px, axisY, px + 4, top - 4, opening.name.c_str(), Clock(opening.seconds).c_str());
        svg << buf;
    }
    // The levels that bring the next areas within reach, on the level panel.
    const double levelTop = top + 2 * (panelHeight + gap);
    for (int level : {20, 45}) {
        const double at = SecondsToLevel(recorder, level);
        if (at < 0.0) continue;
        std::snprintf(buf, sizeof buf,
                      "<circle cx=\"%.1f\" cy=\"%.1f\" r=\"4\" fill=\"#3c9a3c\"/>"
                      "<text x=\"%.1f\" y=\"%.1f\" fill=\"#3c9a3c\">level %d at %s</text>\n",
                      x(at), levelTop + panelHeight, x(at) + 6, levelTop + panelHeight - 8, level, Clock(at).c_str());
        svg << buf;
    }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace

std::string RunSvg(const RunRecorder& recorder) { return Svg(recorder); }

bool WriteTextFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) {
        engine::Log::Error("Could not write " + path);
        return false;
    }
    return true;
}

}  // namespace sim
