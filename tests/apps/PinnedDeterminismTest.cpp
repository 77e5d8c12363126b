#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "apps/parkidle-sim/RunCommand.h"
#include "apps/parkidle-sim/ScriptRunner.h"
#include "apps/parkidle-sim/SimOptions.h"
#include "apps/parkidle-sim/SimSession.h"
#include "engine/platform/TemporaryFolder.h"
#include "support/FileBytes.h"

// The folder of the committed play script and the pinned values (set by the build).
#ifndef PARKIDLE_DETERMINISM_DIR
#error "PARKIDLE_DETERMINISM_DIR names the folder of park-minutes.script and pinned-hashes.txt"
#endif

namespace {

// Each build plays the same inputs to the same game, but the browser's maths library rounds
// some functions differently from the desktop's, so each has its own pinned value.
#ifdef __EMSCRIPTEN__
constexpr const char* kPlatform = "web";
#else
constexpr const char* kPlatform = "native";
#endif

const std::string kFolder = PARKIDLE_DETERMINISM_DIR;

// 64-bit FNV-1a: small, stable across compilers and platforms, enough to tell two runs apart.
std::uint64_t Fnv1a(const std::string& bytes, std::uint64_t hash = 0xcbf29ce484222325ull) {
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Every piece is hashed with its length in front, so bytes cannot move from one piece to the next.
std::string HashOf(std::initializer_list<std::string> pieces) {
    std::uint64_t hash = Fnv1a("");
    for (const std::string& piece : pieces) hash = Fnv1a(std::to_string(piece.size()) + ":" + piece, hash);
    return Hex(hash);
}

// "platform case hash" lines of the pinned file; '#' starts a comment.
std::map<std::string, std::string> PinnedValues() {
    std::map<std::string, std::string> pinned;
    std::istringstream lines(support::ReadBytes(kFolder + "/pinned-hashes.txt"));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string platform, name, hash;
        if (!(words >> platform >> name >> hash) || platform[0] == '#') continue;
        pinned[platform + " " + name] = hash;
    }
    return pinned;
}

void ExpectPinned(const std::string& name, const std::string& hash) {
    const std::string key = std::string(kPlatform) + " " + name;
    // scripts/pin-determinism collects these lines.
    std::cout << "pinned-hash " << key << " " << hash << std::endl;
    const auto pinned = PinnedValues();
    const auto found = pinned.find(key);
    EXPECT_TRUE(found != pinned.end() && found->second == hash)
        << "The " << name << " run on " << kPlatform << " ended with hash " << hash << ", pinned "
        << (found == pinned.end() ? std::string("nothing") : found->second)
        << ". If the game was changed on purpose, run scripts/pin-determinism --web --write (or put the line \"" << key
        << " " << hash << "\" in tests/apps/determinism/pinned-hashes.txt) in the same commit and give the reason "
           "in its message; if not, the game no longer plays the same from the same seed, clock and inputs.";
}

// A few minutes of play by a committed script, as a player's fingers and a phone's clock give
// them; the hash covers the save the game leaves on disk when it is closed and what the player
// reads at the end: the state and the park report.
TEST(PinnedDeterminism, ScriptedPlayEndsWithThePinnedSaveAndReport) {
    engine::TemporaryFolder folder;
    std::string state, report;
    {
        sim::SessionOptions options;
        options.dataDir = folder.Path();
        options.seed = 2024;
        options.fast = true;  // the walking both builds have
        sim::SimSession session(options);
        sim::ScriptRunner runner(session);
        std::ifstream script(kFolder + "/park-minutes.script");
        ASSERT_TRUE(script.good()) << kFolder;
        std::ostringstream answers;
        ASSERT_EQ(runner.Run(script, answers), 0) << answers.str();
        // Every line of the script is a move the game still understands.
        std::istringstream lines(answers.str());
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(nlohmann::json::parse(line).value("ok", false)) << line;
        bool quit = false;
        state = runner.Execute("state", quit).dump();
        report = runner.Execute("insight", quit).dump();
    }  // closed as the player closes the game
    const std::string save = support::ReadBytes(folder.Path() + "/save_slot_1");
    ASSERT_FALSE(save.empty());
    ExpectPinned("script", HashOf({save, state, report}));
}

// The simulator's greedy player for three minutes of fast mode: the save and the run's report.
TEST(PinnedDeterminism, GreedyFastRunEndsWithThePinnedSaveAndReport) {
    engine::TemporaryFolder folder;
    const sim::SimOptions options{.dataDir = folder.Path(), .seed = 7, .seconds = 180.0, .autoplay = "greedy",
                                  .fast = true, .reportPath = folder.Path() + "/report.json"};
    ASSERT_EQ(sim::RunSimulation(options), 0);
    const std::string save = support::ReadBytes(folder.Path() + "/save_slot_1");
    const std::string report = support::ReadBytes(options.reportPath);
    ASSERT_FALSE(save.empty());
    ASSERT_FALSE(report.empty());
    ExpectPinned("greedy-run", HashOf({save, report}));
}

}  // namespace
