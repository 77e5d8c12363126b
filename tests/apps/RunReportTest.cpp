#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "game/insight/LimitingStage.h"
#include "apps/parkidle-sim/RunCommand.h"
#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimSession.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "engine/input/Screen.h"
#include "engine/platform/TemporaryFolder.h"
#include "game/persistence/FileDataHandler.h"
#include "game/persistence/GameData.h"
#include "game/scenes/CoreLayout.h"

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(LimitingStage, NamesTheStageThatTurnsGuestsAway) {
    struct Case {
        long long arriving, joinedBooths, servedBooths, sentOutAtAreas;
        double boothBusy, stallBusy;  // share of the time the spots hold a guest
        const char* stage;
    };
    const Case cases[] = {
        {100, 100, 100, 0, 0.5, 0.5, "arrivals"},  // nobody turned away, spots idle half the time
        {100, 60, 60, 0, 1.0, 0.5, "booths"},       // 40% find the booth queues full
        {100, 100, 100, 30, 0.5, 1.0, "stalls"},     // 30% of ticket holders find the food queues full
        {100, 80, 80, 40, 1.0, 1.0, "stalls"},       // both lose guests; the areas lose the larger share
        {100, 97, 97, 1, 0.6, 0.5, "arrivals"},     // losses under 5% are guests on their way
        {100, 98, 98, 0, 0.97, 0.6, "booths"},      // no losses yet, but the booths never rest
        {100, 100, 100, 1, 0.7, 0.95, "stalls"},
        {0, 0, 0, 0, 0.0, 0.0, "arrivals"},          // an empty park
    };
    for (const Case& c : cases) {
        game::StageCounts counts;
        counts.guestsArriving = c.arriving;
        counts.joinedBoothQueues = c.joinedBooths;
        counts.servedAtBooths = c.servedBooths;
        counts.sentOutAtAreas = c.sentOutAtAreas;
        counts.boothStandSeconds = counts.stallStandSeconds = 100.0;
        counts.boothBusySeconds = c.boothBusy * 100.0;
        counts.stallBusySeconds = c.stallBusy * 100.0;
        const game::LimitingStage limit = game::FindLimitingStage(counts);
        EXPECT_EQ(limit.stage, c.stage) << c.arriving << " " << c.joinedBooths << " " << c.sentOutAtAreas;
        EXPECT_FALSE(limit.reason.empty());
    }
}

// Two runs of the greedy player with one seed, each in a new data folder, write the same save
// file, preferences, report, table, plot and purchase log, byte for byte.
TEST(RunDeterminism, SameSeedSameSaveAndReports) {
    std::string files[2][6];
    for (int run = 0; run < 2; ++run) {
        engine::TemporaryFolder folder;
        sim::SimOptions options;
        options.dataDir = folder.Path();
        options.seed = 7;
        options.seconds = 120.0;
        options.fast = true;
        options.autoplay = "greedy";
        options.reportPath = folder.Path() + "/report.json";
        options.csvPath = folder.Path() + "/run.csv";
        options.svgPath = folder.Path() + "/run.svg";
        options.purchasesPath = folder.Path() + "/purchases.csv";
        ASSERT_EQ(sim::RunSimulation(options), 0);
        files[run][0] = ReadAll(folder.Path() + "/save_slot_1");
        files[run][1] = ReadAll(folder.Path() + "/prefs.json");
        files[run][2] = ReadAll(options.reportPath);
        files[run][3] = ReadAll(options.csvPath);
        files[run][4] = ReadAll(options.svgPath);
        files[run][5] = ReadAll(options.purchasesPath);
    }
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(files[0][i].empty()) << i;
        EXPECT_EQ(files[0][i], files[1][i]) << "file " << i << " differs";
    }
    // The report shows a played game, not an empty one.
    const auto report = nlohmann::json::parse(files[0][2]);
    EXPECT_GT(report["goldEarned"].get<double>(), 0.0);
    EXPECT_GT(report["throughput"]["servedAtBooths"].get<long long>(), 0);
    // One row a sampled minute (0, 1 and 2, the end of the run), under the header.
    EXPECT_EQ(std::count(files[0][3].begin(), files[0][3].end(), '\n'), 4);
    // One row an upgrade bought or evolved, under the header, each at a later second with its
    // price taken from the wallet.
    const auto& player = report["player"];
    const long long bought = player["purchases"].get<long long>() + player["evolves"].get<long long>();
    ASSERT_GT(bought, 0);
    std::istringstream rows(files[0][5]);
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "seconds,widget,price,goldBefore,playerLevel");
    long long count = 0;
    double last = -1.0;
    while (std::getline(rows, row)) {
        ++count;
        double seconds = 0.0, price = 0.0, before = 0.0;
        char widget[200] = {};
        ASSERT_EQ(std::sscanf(row.c_str(), "%lf,%199[^,],%lf,%lf", &seconds, widget, &price, &before), 4) << row;
        EXPECT_GE(seconds, last) << row;
        EXPECT_GE(price, 0.0) << row;
        EXPECT_LE(price, before) << row;
        last = seconds;
    }
    EXPECT_EQ(count, bought);
}

// A run nobody watches skips what only the eye needs (gold texts kept clear of each other and
// of the HUD) and plays the same game, to the byte, as one placing them; the screen counts as
// watched again afterwards.
TEST(RunWatching, AnUnwatchedRunPlaysTheSameGame) {
    std::string files[2][2];
    for (int run = 0; run < 2; ++run) {
        engine::TemporaryFolder folder;
        sim::SimOptions options;
        options.dataDir = folder.Path();
        options.seed = 5;
        options.seconds = 150.0;
        options.fast = true;
        options.autoplay = "greedy";
        options.watched = run == 1;
        options.reportPath = folder.Path() + "/report.json";
        ASSERT_EQ(sim::RunSimulation(options), 0);
        EXPECT_TRUE(engine::Screen::watched());
        files[run][0] = ReadAll(folder.Path() + "/save_slot_1");
        files[run][1] = ReadAll(options.reportPath);
    }
    EXPECT_FALSE(files[0][1].empty());
    EXPECT_EQ(files[0][0], files[1][0]);
    EXPECT_EQ(files[0][1], files[1][1]);
    EXPECT_GT(nlohmann::json::parse(files[0][1])["player"]["purchases"].get<long long>(), 0);
}

// A crowd run watched (--crowd-watch) plays the same game as one not watched, and writes how
// the guests walked: the walks they finished over the minutes played.
TEST(RunCrowdWatch, WatchingTheCrowdChangesNothingAndCountsTheWalks) {
    std::string reports[2];
    nlohmann::json watched;
    for (int run = 0; run < 2; ++run) {
        engine::TemporaryFolder folder;
        sim::SimOptions options;
        options.dataDir = folder.Path();
        options.seed = 3;
        options.seconds = 40.0;
        options.autoplay = "greedy";
        options.reportPath = folder.Path() + "/report.json";
        if (run == 1) options.crowdWatchPath = folder.Path() + "/crowd.json";
        ASSERT_EQ(sim::RunSimulation(options), 0);
        reports[run] = ReadAll(options.reportPath);
        if (run == 1) watched = nlohmann::json::parse(ReadAll(options.crowdWatchPath));
    }
    EXPECT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
    // Guests came off the first vehicles, walked to the booth lines and moved up in them.
    EXPECT_GT(watched["arrivals"].get<long long>(), 10);
    EXPECT_NEAR(watched["arrivalsPerMinute"].get<double>() * watched["gameMinutes"].get<double>(),
                watched["arrivals"].get<double>(), 1e-6);
    EXPECT_GT(watched["gameMinutes"].get<double>(), 0.5);
    EXPECT_GT(watched["agentsOnAverage"].get<double>(), watched["walkersOnAverage"].get<double>());
    EXPECT_GT(watched["walkersOnAverage"].get<double>(), 0.0);
    EXPECT_EQ(watched["failures"].get<long long>(), 0);
}

// A run from a rich save reports what it earned, not the balance it loaded.
TEST(RunReport, CountsOnlyTheGoldTheRunEarned) {
    engine::TemporaryFolder folder;
    game::GameData rich;
    rich.playerData.gold = 123.46e6;
    game::FileDataHandler save(folder.Path(), std::string(game::kSaveFileName) + std::to_string(game::kSaveDataIndex),
                               game::kSaveUseEncryption);
    save.syncToDisk = false;
    save.Save(rich);
    ASSERT_TRUE(save.Flush());
    sim::SimOptions options;
    options.dataDir = folder.Path();
    options.seconds = 10.0;
    options.fast = true;
    options.reportPath = folder.Path() + "/report.json";
    ASSERT_EQ(sim::RunSimulation(options), 0);
    const auto report = nlohmann::json::parse(ReadAll(options.reportPath));
    // A level-1 park earns a few hundred gold in ten seconds.
    EXPECT_GE(report["goldEarned"].get<double>(), 0.0);
    EXPECT_LT(report["goldEarned"].get<double>(), 1e5);
}

// The same script on the same seed and clock answers the same lines and leaves the same save.
TEST(RunDeterminism, SameScriptSameAnswersAndSave) {
    const std::string script =
        "advance 40\n"
        "tap GateButtonGroup/Main1Upgrade\n"
        "tap Navigation/Japan\n"
        "advance 20\n"
        "restart +600\n"
        "advance 15\n"
        "state\n"
        "widgets\n";
    std::string answers[2], saves[2];
    for (int run = 0; run < 2; ++run) {
        engine::TemporaryFolder folder;
        sim::SessionOptions options;
        options.dataDir = folder.Path();
        options.seed = 11;
        sim::SimSession session(options);
        sim::ScriptRunner runner(session);
        std::istringstream in(script);
        std::ostringstream out;
        EXPECT_EQ(runner.Run(in, out), 0);
        answers[run] = out.str();
        session.Restart();  // the run ends as closing the game does
        saves[run] = ReadAll(folder.Path() + "/save_slot_1");
    }
    EXPECT_FALSE(saves[0].empty());
    EXPECT_EQ(answers[0], answers[1]);
    EXPECT_EQ(saves[0], saves[1]);
}

// Every guest in the summary is counted once, as what it is: the guests the lines take from the
// pool as the park opens are arrivals of their own, and every ticket holder either joins a food
// queue, is sent out, or is still on the way between the two when the run ends.
TEST(RunCounts, PreFilledGuestsAndTicketHoldersSentOutAreCountedAsSuch) {
    engine::TemporaryFolder folder;
    sim::SimOptions options;
    options.dataDir = folder.Path();
    options.seed = 5;
    options.seconds = 240.0;
    options.fast = true;
    options.autoplay = "none";
    options.reportPath = folder.Path() + "/report.json";
    ASSERT_EQ(sim::RunSimulation(options), 0);
    const auto t = nlohmann::json::parse(ReadAll(options.reportPath))["throughput"];
    EXPECT_EQ(t["preFilledGuests"].get<long long>(), 10) << "five in the first booth's line, five in Japan's";
    // A new game's booth sells faster than Japan's kitchen cooks, so some ticket holders find no room.
    const long long sentOut = t["turnedAwayAtAreas"].get<long long>();
    EXPECT_GT(sentOut, 0);
    const long long onTheirWay =
        t["servedAtBooths"].get<long long>() - t["joinedAreaQueues"].get<long long>() - sentOut;
    EXPECT_GE(onTheirWay, 0);
    EXPECT_LE(onTheirWay, 2);
}

}  // namespace
