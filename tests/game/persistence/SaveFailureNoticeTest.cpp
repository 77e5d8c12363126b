/*
 * Feeds SaveFailureNotice with log messages and checks that it passes on just the first storage
 * error, cut down to one line, and falls silent once destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/persistence/SaveFailureNotice.h"

namespace game {
namespace {

TEST(SaveFailureNotice, SaysTheFirstStorageFailureOnceOnOneLine) {
    // The console setting is global, so it is remembered here and put back before the assertions.
    const bool console = engine::Log::ConsoleEnabled();
    engine::Log::SetConsoleEnabled(false);
    std::vector<std::string> said;
    {
        SaveFailureNotice notice([&](const std::string& text) { said.push_back(text); });
        engine::Log::Error("Could not write the screenshot shot.png");  // not about progress
        engine::Log::Warning("Error saving to a file: as a warning is no failure");
        EXPECT_FALSE(notice.said());
        // The path and the second line are joined with a colon, while the third line is dropped.
        // The two errors after it add nothing.
        engine::Log::Error("Error saving to a file: /data/save_slot_1\nNo space left on device\nmore");
        engine::Log::Error("Error saving to a file: /data/save_slot_1\nNo space left on device");
        engine::Log::Error("Preferences: could not write /data/prefs.json: open: Read-only file system");
        EXPECT_TRUE(notice.said());
    }
    engine::Log::Error("Error saving to a file: after the notice is gone");
    engine::Log::SetConsoleEnabled(console);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], "progress cannot be saved (/data/save_slot_1: No space left on device)");
}

}  // namespace
}  // namespace game
