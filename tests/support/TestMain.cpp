#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // Tests read the log through LogCapture; the console stays quiet unless asked.
    if (!std::getenv("PARKIDLE_TEST_LOG")) engine::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
