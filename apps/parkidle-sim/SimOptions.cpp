/*
 * Turns the command line into either a filled SimOptions or one error message, and holds the help
 * text. ParseSimOptions takes an optional command first, for script an optional file, then reads
 * the options from left to right and stops at the first bad one. Options that exclude each other
 * are checked after the loop, so their order does not matter. An option given twice keeps its last
 * value.
 */
#include "apps/parkidle-sim/SimOptions.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace sim {
namespace {

// Refuses negative numbers, text left over after the number, and infinities or NaN, so callers
// only have to check their upper limit. Exponents are accepted: "1e3" is 1000.
bool ParseDouble(const std::string& text, double& out) {
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && !text.empty() && std::isfinite(out) && out >= 0.0;
}

// 365 days of 86400 seconds. At 30 frames a second that is 946,080,000 frames, which still fits a
// 32-bit int.
constexpr double kMaxRunSeconds = 31536000;

// Reads the seed as an integer because a double cannot hold every 64-bit value exactly. from_chars
// takes no sign or leading space and reports overflow, and the pointer test refuses trailing
// characters, so "-1", "+1" and "12x" all fail.
bool ParseSeed(const std::string& text, std::uint64_t& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

}  // namespace

// The options are written out by hand here and again in ParseSimOptions, so a change to one needs
// the same change in the other. The pointer is to a string literal and must not be freed.
const char* SimUsage() {
    return "usage: parkidle-sim [run] [options]\n"
           "       parkidle-sim script [FILE|-] [options]\n"
           "       parkidle-sim trial --data-dir SAVE [--seed N] [--fast] [--minutes M] [--report FILE]\n"
           "\n"
           "run     plays the game headless, as fast as the machine allows, and prints a summary.\n"
           "script  reads one command a line (FILE or standard input) and answers one JSON line each:\n"
           "        advance S | advance-game S | tap NAME | touch X Y | drag X1 Y1 X2 Y2 [FRAMES] |\n"
           "        pinch DELTA | state | widgets | clock +S | pause | resume | restart [+S] |\n"
           "        ads fill on|off | ads close-early on|off | store answer confirm|cancel|fail |\n"
           "        insight | export-save | import-save CODE | quit\n"
           "trial   from the save in SAVE (never written), buys the upgrade the park report names,\n"
           "        and in games of their own each upgrade priced within 3x of it, and nothing;\n"
           "        prints what each earned over the next M minutes (default 10) as JSON.\n"
           "\n"
           "options:\n"
           "  --seconds N       game seconds to play, in frames of 1/30 s (default 0)\n"
           "  --minutes N       the same in minutes\n"
           "  --hours N         the same in hours\n"
           "  --days N          the same in days (with --player casual or idle: days of the clock,\n"
           "                    the game closed between the persona's sessions)\n"
           "  --seed N          seed of the game's random numbers (default 1)\n"
           "  --data-dir DIR    folder of the save file and preferences (default: the user's data folder)\n"
           "  --scene NAME      scene to start with (default: the game's first scene)\n"
           "  --autoplay MODE   none (default); greedy: a player that taps the best upgrades;\n"
           "                    badge: the same player buying only what the BEST mark names\n"
           "  --until-level N   stop as soon as the player level reaches N\n"
           "  --player NAME     a persona plays: greedy (all the time, every ad, sells the park),\n"
           "                    casual (4 x 5 min a day at 08:00, 12:30, 18:00, 22:00, half the ads,\n"
           "                    the welcome back x3, sells the park) or idle (2 min a day at 20:00,\n"
           "                    no ads, the plain welcome back); the report adds the persona's goals\n"
           "  --fast            straight-line walking instead of crowd steering (same game otherwise)\n"
           "  --report FILE     write the summary as JSON\n"
           "  --csv FILE        write one row per sampled minute\n"
           "  --svg FILE        plot gold, income per second and level over time\n"
           "  --perf FILE       write wall time, speed and memory as JSON (not part of the report,\n"
           "                    which stays the same from run to run)\n"
           "  --purchases FILE  write each upgrade the automatic player bought (CSV: seconds of play,\n"
           "                    button, price, gold before, player level)\n"
           "  --crowd-watch FILE  write how the crowd walked as JSON: walks ended, walkers wedged and\n"
           "                    walks given up per minute, turning, zigzags and speed on the way,\n"
           "                    time and steps back closing in on the end of a walk (not with --fast)\n"
           "  --verbose         print the game's log on the console too (it always goes to the log\n"
           "                    file in the data folder)\n"
           "  --help            this text\n";
}

// `args` must not include the program name, since the first element is compared with the commands.
// On an error the options are left empty, so values already read are dropped with them. For
// example, {"--hours", "2"} gives the command run with 7200 seconds.
ParseResult ParseSimOptions(const std::vector<std::string>& args) {
    SimOptions options;
    std::size_t i = 0;
    // Without a command word `i` stays at 0 and the default, run, holds. Any other word is left
    // for the loop, which refuses it as an unknown option.
    if (i < args.size() && (args[i] == "run" || args[i] == "script" || args[i] == "trial")) options.command = args[i++];
    // rfind with position 0 tests only the start of the text. In "script --seed 5" the next word
    // begins with "--", so the path stays empty, which means standard input, and the loop reads
    // the option.
    if (options.command == "script" && i < args.size() && (args[i] == "-" || args[i].rfind("--", 0) != 0))
        options.scriptPath = args[i++];
    for (; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Steps `i` onto the value, so the loop's own ++i goes on to the next option. `arg` was
        // bound before that step and still names the option in error messages. At the end of the
        // list it returns false and leaves `out` alone.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Fresh for each option, so it is still empty when the value was left out; the time
        // options use that to drop the "(got ...)" part.
        std::string text;
        if (arg == "--help" || arg == "-h") {
            // Parsing goes on after this, so a bad option later in the line still gives an error
            // instead of the help.
            options.help = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--quiet") {
            options.verbose = false;  // the default; still accepted
        } else if (arg == "--fast") {
            options.fast = true;
        } else if (arg == "--autoplay") {
            if (!value(options.autoplay) ||
                (options.autoplay != "none" && options.autoplay != "greedy" && options.autoplay != "badge"))
                return {std::nullopt, "--autoplay needs none, greedy or badge"};
        } else if (arg == "--until-level") {
            double level = 0.0;
            // The range and floor tests make the cast to int exact: "1e2" gives 100 and "2.5" is
            // refused. 0 cannot be given, as it is the field's own value for no limit.
            if (!value(text) || !ParseDouble(text, level) || level < 1 || level > 1000 || level != std::floor(level))
                return {std::nullopt, "--until-level needs a whole number from 1 to 1000"};
            options.untilLevel = static_cast<int>(level);
        } else if (arg == "--player") {
            if (!value(options.player) ||
                (options.player != "greedy" && options.player != "casual" && options.player != "idle"))
                return {std::nullopt, "--player needs greedy, casual or idle"};
        } else if (arg == "--report" || arg == "--csv" || arg == "--svg" || arg == "--perf" || arg == "--crowd-watch" ||
                   arg == "--purchases") {
            // Picks the field the path goes into. The last case has no test of its own, so a new
            // file option needs its own line here as well as in the condition above, or its path
            // would land in crowdWatchPath.
            std::string& path = arg == "--report"      ? options.reportPath
                                : arg == "--csv"       ? options.csvPath
                                : arg == "--svg"       ? options.svgPath
                                : arg == "--perf"      ? options.perfPath
                                : arg == "--purchases" ? options.purchasesPath
                                                       : options.crowdWatchPath;
            if (!value(path) || path.empty()) return {std::nullopt, arg + " needs a file"};
        } else if (arg == "--seconds" || arg == "--minutes" || arg == "--hours" || arg == "--days") {
            double amount = 0.0;
            // The limit is the same year in each unit: 525600 minutes, 8760 hours or 365 days. All
            // are whole numbers, so printing them without decimals loses nothing.
            const double scale = arg == "--seconds" ? 1.0 : arg == "--minutes" ? 60.0 : arg == "--hours" ? 3600.0 : 86400.0;
            // A year of play at most: longer runs would not finish, and the frame count must fit.
            const double most = kMaxRunSeconds / scale;
            if (!value(text) || !ParseDouble(text, amount) || amount > most) {
                char range[64];
                std::snprintf(range, sizeof range, "from 0 to %.0f", most);
                return {std::nullopt, arg + " needs a number " + range + (text.empty() ? "" : " (got " + text + ")")};
            }
            // Replaces an earlier time instead of adding to it: "--hours 1 --minutes 30" plays
            // 1800 seconds.
            options.seconds = amount * scale;
        } else if (arg == "--seed") {
            if (!value(text) || !ParseSeed(text, options.seed)) return {std::nullopt, "--seed needs a whole number from 0 to 18446744073709551615"};
        } else if (arg == "--data-dir") {
            // Empty text is refused here and for --scene, because an empty field means the default
            // and the option would otherwise be ignored without a word.
            if (!value(options.dataDir) || options.dataDir.empty()) return {std::nullopt, "--data-dir needs a folder"};
        } else if (arg == "--scene") {
            if (!value(options.scene) || options.scene.empty()) return {std::nullopt, "--scene needs a name"};
        } else {
            return {std::nullopt, "unknown option: " + arg};
        }
    }
    // Compares with the default value, so an explicit "--autoplay none" beside --player is
    // accepted.
    if (!options.player.empty() && options.autoplay != "none")
        return {std::nullopt, "--player and --autoplay cannot be given together"};
    if (options.fast && !options.crowdWatchPath.empty())
        return {std::nullopt, "--crowd-watch watches the crowd, which --fast does without"};
    return {options, {}};
}

}  // namespace sim
