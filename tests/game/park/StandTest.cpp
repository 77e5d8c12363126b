/*
 * Runs one stand's countdown frame by frame and checks its progress bar, its running flag and its
 * finish callback. MakeStand puts the slider inside a hidden bar object; the stand finds that
 * parent as sliderGO and shows or hides it as a whole.
 */
#include "game/park/Stand.h"

#include <gtest/gtest.h>

#include <vector>

#include "ParkTestWorld.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Slider.h"

namespace game::test {
namespace {

class StandTest : public ParkTestWorld {
protected:
    Stand& MakeStand() {
        engine::GameObject& object = engine::GameObject::Create("stand");
        engine::GameObject& bar = engine::GameObject::Create("bar", &object);
        slider = &engine::DefaultControls::CreateSlider("progress", &bar);
        bar.SetActive(false);
        Stand& stand = object.AddComponent<Stand>();
        stand.progressSlider = slider;
        Frames(1);
        return stand;
    }
    engine::Slider* slider = nullptr;
};

TEST_F(StandTest, CountdownFillsTheBarThenHidesItAndCallsBackOnce) {
    Stand& stand = MakeStand();
    ASSERT_NE(stand.sliderGO, nullptr);
    EXPECT_EQ(stand.sliderGO->name, "bar");
    int finished = 0;
    std::vector<float> values;
    stand.StartCountDown(1.0f, [&] { ++finished; });
    EXPECT_TRUE(stand.sliderGO->activeSelf());
    EXPECT_TRUE(stand.timerIsRunning);
    double endTime = 0.0;
    for (int i = 0; i < 60 && finished == 0; ++i) {
        Frames(1);
        values.push_back(slider->value());
        if (finished) endTime = engine::Time::time();
    }
    ASSERT_EQ(finished, 1);
    // The last sample is left out because finishing resets the slider to 0.
    for (std::size_t i = 1; i + 1 < values.size(); ++i) EXPECT_GE(values[i], values[i - 1]);
    EXPECT_GT(values[values.size() - 2], 0.9f);
    EXPECT_EQ(values.back(), 0.0f);
    EXPECT_FALSE(stand.sliderGO->activeSelf());
    EXPECT_FALSE(stand.timerIsRunning);
    // endTime is a clock reading, so the frame already run by MakeStand is taken off. What remains
    // may lie between 1 second and 1 second plus two frames.
    EXPECT_NEAR(endTime - 1.0 / kFps, 1.0 + 1.0 / kFps,
                1.0 / kFps + 1e-6);  // one frame after the time ran out
    Run(1.0);
    EXPECT_EQ(finished, 1);
}

// No frame is run after the start: the callback fires inside StartCountDown itself, so a caller
// must have its own state ready before the call.
TEST_F(StandTest, ZeroCountdownEndsOnItsFirstStep) {
    Stand& stand = MakeStand();
    int finished = 0;
    stand.StartCountDown(0.0f, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(stand.sliderGO->activeSelf());
}

TEST_F(StandTest, NewCountdownFromTheCallbackReplacesTheOld) {
    Stand& stand = MakeStand();
    std::vector<int> calls;
    stand.StartCountDown(0.2f, [&] {
        calls.push_back(1);
        // The old countdown must be cleared before its callback runs, or its clean-up would stop
        // the one started here. This one is due about 0.7 seconds into the test, between the two
        // checks.
        stand.StartCountDown(0.5f, [&] { calls.push_back(2); });
    });
    Run(0.4);
    EXPECT_EQ(calls, (std::vector<int>{1}));
    EXPECT_TRUE(stand.timerIsRunning);
    Run(0.5);
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    stand.SetGuest(nullptr);
    EXPECT_TRUE(stand.IsEmptyGuest());
}

}  // namespace
}  // namespace game::test
