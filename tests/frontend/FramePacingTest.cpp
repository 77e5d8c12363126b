#include "frontend/FramePacing.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace {

// The rate the window and the page pace their frames to, from the game's target, the battery
// saver's cap and whether the window is watched.
TEST(FramePacingTest, RateFollowsTargetCapAndFocus) {
    struct Case {
        const char* what;
        int target;
        int cap;
        bool focused;
        bool minimised;
        int expected;
    };
    const Case cases[] = {
        {"the park's rate", 30, -1, true, false, 30},
        {"no target: the platform's", -1, -1, true, false, frontend::FramePacing::kPlatformFrameRate},
        {"battery saver over the platform's", -1, 30, true, false, 30},
        {"battery saver above the target", 24, 30, true, false, 24},
        {"battery saver under a faster target", 60, 30, true, false, 30},
        {"no focus", 30, -1, false, false, frontend::FramePacing::kBackgroundFrameRate},
        {"minimised", 60, 30, true, true, frontend::FramePacing::kBackgroundFrameRate},
        {"slower than the background rate already", 2, -1, false, true, 2},
    };
    engine::Engine engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Time::SetTargetFrameRate(c.target);
        engine::Time::SetFrameRateCap(c.cap);
        EXPECT_EQ(frontend::FramePacing::FrameRate(c.focused, c.minimised), c.expected);
    }
}

}  // namespace
