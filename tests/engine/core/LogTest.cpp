/*
 * Checks the capture of log messages in memory, the size limit of the log file and the refusal of
 * a path that is not a regular file. The file tests work in temporary folders, and since Log is
 * used through static calls, the console setting is put back for later tests.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/TemporaryFolder.h"

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CaptureSeesEveryLevelInOrder) {
    LogCapture capture;
    Log::Info("a");
    Log::Warning("b");
    Log::Error("c");
    ASSERT_EQ(capture.Entries().size(), 3u);
    EXPECT_EQ(capture.Entries()[1].level, LogLevel::Warning);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "c"));
    EXPECT_FALSE(capture.Contains(LogLevel::Error, "a"));
    EXPECT_EQ(capture.Count("b"), 1);
}

// The log file never grows past its limit by more than a line; one older file is kept.
TEST(Log, TheLogFileIsRotatedAtItsLimitKeepingOneOlderFile) {
    namespace fs = std::filesystem;
    engine::TemporaryFolder folder;
    const std::string path = folder.File("parkidle.log");
    // 901 bytes are already there, which leaves 99 below the limit of 1000, so the old content has
    // to count for rotation to come in time.
    std::ofstream(path) << std::string(900, 'x') << '\n';  // a file from the run before
    const bool console = Log::ConsoleEnabled();
    Log::SetConsoleEnabled(false);
    ASSERT_TRUE(Log::SetLogFile(path, 1000));
    for (int i = 0; i < 300; ++i) Log::Info("line " + std::to_string(i) + std::string(40, '.'));
    Log::SetLogFile("");
    Log::SetConsoleEnabled(console);

    EXPECT_LE(fs::file_size(path), 1000u + 64u);
    EXPECT_LE(fs::file_size(path + ".1"), 1000u + 64u);
    EXPECT_FALSE(fs::exists(path + ".2"));
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    // The messages add up to over 13,800 bytes, so the file rotates many times and the newest line
    // must be in the current one.
    EXPECT_NE(text.find("line 299"), std::string::npos);
}

TEST(Log, AFifoAtTheLogPathIsRefusedWithoutBlocking) {
    engine::TemporaryFolder folder;
    const std::string path = folder.File("parkidle.log");
    // Opening a FIFO for writing normally blocks until a reader appears. There is none here, so a
    // blocking open would hang the test.
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    EXPECT_FALSE(Log::SetLogFile(path));
    Log::SetLogFile("");
}
