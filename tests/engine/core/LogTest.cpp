#include <gtest/gtest.h>

#include "engine/core/Log.h"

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
