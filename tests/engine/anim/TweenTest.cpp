/*
 * Runs tweens on an engine stepped at 1/30 s and checks where values stand after an exact number
 * of frames, and which callbacks have fired by then. A tween is made by a static call, shaped by
 * chained setters and then advanced by the engine's updates, so nothing moves until frames are
 * run. The tests cover how tweens keep time, how they are killed, what happens when their objects
 * go away, and how callbacks may create or end tweens. Many callbacks capture locals by reference,
 * so those locals have to outlive the frames in which the tween runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/Tween.h"
#include "engine/anim/TweenManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 30.0;

class TweenTest : public ::testing::Test {
protected:
    Engine engine;
    GameObject& box = GameObject::Create("box");
    Transform& tr = box.transform();
};

// One row of the timing table. The tween lasts 1 s, which is 30 frames in real time or 30 /
// timeScale in game time, so scale 2 gives 15.
struct ScaleCase {
    float timeScale;
    bool realTime;
    int framesToEnd;  // -1: never moves
};

class TweenTimeTest : public TweenTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TweenTimeTest, ReachesItsEndAfterItsDurationInItsOwnTime) {
    const ScaleCase c = GetParam();
    Time::SetTimeScale(c.timeScale);
    int completions = 0;
    Tween::Scale(tr, 2.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(c.realTime).OnComplete([&] { ++completions; });
    // At scale 0 a game-time tween has no end frame to test. It gets 90 frames, three times its
    // length, and must not have moved.
    if (c.framesToEnd < 0) {
        engine.RunFrames(90);
        EXPECT_FLOAT_EQ(tr.localScale->x, 1.0f);
        EXPECT_EQ(completions, 0);
        return;
    }
    // Stops one frame short of the end, so the single step that follows pins completion to an
    // exact frame.
    engine.RunFrames(c.framesToEnd - 1);
    EXPECT_LT(tr.localScale->x, 2.0f);
    EXPECT_EQ(completions, 0);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(tr.localScale->x, 2.0f);
    EXPECT_EQ(completions, 1);
    // Extra frames show that completion is reported once and that the end value stays.
    engine.RunFrames(10);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(tr.localScale->x, 2.0f);
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TweenTimeTest,
                         ::testing::Values(ScaleCase{1.0f, false, 30}, ScaleCase{2.0f, false, 15},
                                           ScaleCase{0.0f, false, -1}, ScaleCase{0.0f, true, 30},
                                           ScaleCase{2.0f, true, 30}));

TEST_F(TweenTest, DelayWaitsAndTheStartValueIsReadWhenItStarts) {
    Tween::Move(tr, {10.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    engine.RunFrames(10);
    tr.SetPosition({4.0f, 0.0f, 0.0f});  // moved during the delay
    engine.RunFrames(5);                   // delay over (0.5 s), not moved yet
    EXPECT_FLOAT_EQ(tr.position().x, 4.0f);
    engine.RunFrames(15);                  // half of the tween
    // The tween starts from 4, the position after the move, so half way is 4 + (10 - 4) * 0.5 = 7.
    // Had the start been read when the tween was made, the result would differ.
    EXPECT_NEAR(tr.position().x, 7.0f, 1e-4f);
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(tr.position().x, 10.0f);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndCustomCurvesShapeTheProgress) {
    GameObject& other = GameObject::Create("other");
    Tween::Move(tr, {1.0f, 0.0f, 0.0f}, 1.0f);
    Tween::Move(other.transform(), {1.0f, 0.0f, 0.0f}, 1.0f)
        .SetEase(AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 1.0f}});  // there by half time
    engine.RunFrames(15);
    // Quadratic ease-out at half time: 1 - (1 - 0.5)^2 = 0.75.
    EXPECT_NEAR(tr.position().x, 0.75f, 1e-4f);
    EXPECT_NEAR(other.transform().position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, KillStopsWhereItIsOrCompletes) {
    int completed = 0, killed = 0;
    Ref<Tween> t = &Tween::Scale(tr, 3.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completed; }).OnKill([&] {
        ++killed;
    });
    engine.RunFrames(15);
    t->Kill();
    engine.Step(kFrame);
    // Half of the way from 1 to 3. The step after Kill added nothing, and the end value was not
    // applied.
    EXPECT_NEAR(tr.localScale->x, 2.0f, 1e-4f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(t);  // deleted by the manager

    Ref<Tween> u = &Tween::Scale(tr, 5.0f, 1.0f).SetDelay(3.0f).OnComplete([&] { ++completed; });
    engine.Step(kFrame);
    u->Kill(true);  // still in its delay: jumps to the end anyway
    // Checked without another step: Kill(true) sets the end value and calls OnComplete before it
    // returns.
    EXPECT_FLOAT_EQ(tr.localScale->x, 5.0f);
    EXPECT_EQ(completed, 1);
    engine.RunFrames(100);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, KillByTargetTakesEveryTweenOfThatObjectOnly) {
    GameObject& other = GameObject::Create("other");
    int completed = 0;
    Tween::Move(tr, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
    Tween::Scale(tr, 2.0f, 1.0f).OnComplete([&] { ++completed; });
    float counted = 0.0f;
    Tween::To(&box, [&] { return counted; }, [&](float v) { counted = v; }, 10.0f, 1.0f);
    Tween::Move(other.transform(), {1.0f, 0.0f, 0.0f}, 1.0f);
    engine.RunFrames(5);
    EXPECT_TRUE(Tween::IsTweening(box));
    // The transform and its object count as one target, so this finds the move, the scale and the
    // getter/setter tween that was given &box.
    EXPECT_EQ(Tween::Kill(tr), 3);
    EXPECT_FALSE(Tween::IsTweening(box));
    EXPECT_TRUE(Tween::IsTweening(other));
    EXPECT_EQ(completed, 0);

    Tween::Move(tr, {5.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++completed; });
    EXPECT_EQ(Tween::Kill(box, true), 1);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(tr.position().x, 5.0f);
}

TEST_F(TweenTest, TweenDiesWithItsTargetOrItsLink) {
    GameObject& bubble = GameObject::Create("bubble");
    GameObject& owner = GameObject::Create("owner");
    GameObject& moved = GameObject::Create("moved");
    int completed = 0, killed = 0;
    // The scale already is 1, so this tween changes nothing visible; only the counters tell how it
    // ended.
    Tween::Scale(bubble.transform(), 1.0f, 0.5f).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Tween::Move(moved.transform(), {1.0f, 1.0f, 1.0f}, 0.5f).SetLink(owner).OnComplete([&] { ++completed; });
    engine.RunFrames(3);
    GameObject::Destroy(&bubble);
    GameObject::Destroy(&owner);
    // 60 frames are 2 s, far beyond the 0.5 s of either tween, so a survivor would have completed
    // by now. The killed count is 1 because only the bubble's tween has an OnKill.
    engine.RunFrames(60);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_LT(moved.transform().position().x, 1.0f);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, LoopsRestartYoyoAndForever) {
    int steps = 0, completed = 0;
    // Two loops of 0.5 s are one way out and one way back, 15 frames each. OnStepComplete fires at
    // the end of each, OnComplete only after the second.
    Tween::LocalMove(tr, {2.0f, 0.0f, 0.0f}, 0.5f)
        .SetEase(Ease::Linear)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completed; });
    engine.RunFrames(15);  // end of the way out
    EXPECT_NEAR(tr.localPosition->x, 2.0f, 1e-4f);
    EXPECT_EQ(steps, 1);
    engine.RunFrames(8);  // on the way back
    EXPECT_LT(tr.localPosition->x, 2.0f);
    engine.RunFrames(7);
    EXPECT_FLOAT_EQ(tr.localPosition->x, 0.0f);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completed, 1);

    GameObject& spinner = GameObject::Create("spinner");
    float value = 0.0f;
    int endless = 0;
    Tween::Float(&spinner, 0.0f, 1.0f, 0.1f, [&](float v) { value = v; })
        .SetLoops(-1)
        .OnComplete([&] { ++endless; });
    // 5 s hold about 50 passes of 0.1 s, yet a loop count of -1 must not lead to a completion.
    engine.RunSeconds(5.0);
    EXPECT_EQ(endless, 0);
    EXPECT_TRUE(Tween::IsTweening(spinner));
    EXPECT_GE(value, 0.0f);
    EXPECT_LE(value, 1.0f);
}

TEST_F(TweenTest, TweenMadeInACompletionStartsOnTheNextFrame) {
    // Grow for 0.5 s, then shrink for 0.5 s: the chain as a whole takes exactly 1 s.
    Tween::Scale(tr, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tween::Scale(tr, 0.0f, 0.5f).SetEase(Ease::Linear);
    });
    engine.RunFrames(15);
    EXPECT_FLOAT_EQ(tr.localScale->x, 2.0f);
    // The second tween needs 15 frames from the one after its creation, which ends it on frame 30.
    // If it had already advanced in the frame that made it, it would reach 0 here, on frame 29.
    engine.RunFrames(14);
    EXPECT_GT(tr.localScale->x, 0.0f);
    engine.Step(kFrame);
    EXPECT_FLOAT_EQ(tr.localScale->x, 0.0f);
}

TEST_F(TweenTest, RotateTakesTheShortWayOrCountsWholeTurns) {
    Tween::Rotate(tr, {0.0f, 270.0f, 0.0f}, 0.2f);
    engine.Step(kFrame);
    EXPECT_LT(glm::eulerAngles(tr.rotation()).y, 0.0f);  // turning by -90, not +270
    engine.RunFrames(5);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1
    // when the angles agree.
    EXPECT_NEAR(std::abs(glm::dot(tr.rotation(), glm::quat(glm::radians(glm::vec3(0.0f, 270.0f, 0.0f))))), 1.0f, 1e-6f);

    GameObject& wheel = GameObject::Create("wheel");
    std::vector<float> angles;
    // The short way to -720 degrees would be no turn at all; this mode keeps the full angle.
    Tween::LocalRotate(wheel.transform(), {0.0f, 0.0f, -720.0f}, 1.0f, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { angles.push_back(wheel.transform().localRotation->w); });
    engine.RunFrames(30);
    // Two whole turns: the quaternion's w passes through -1 and back to 1.
    EXPECT_LT(*std::min_element(angles.begin(), angles.end()), -0.99f);
    EXPECT_NEAR(std::abs(wheel.transform().localRotation->w), 1.0f, 1e-4f);
}

TEST_F(TweenTest, CatmullRomPathPassesThroughEveryPointInRealTime) {
    const std::vector<glm::vec3> points = {{5.0f, 0.0f, 0.0f}, {5.0f, 3.0f, 5.0f}, {0.0f, 1.0f, 8.0f}, {-4.0f, 0.0f, 2.0f}};
    // Starts at the largest float, so that the first measured distance replaces it.
    std::vector<float> closest(points.size(), std::numeric_limits<float>::max());
    int completed = 0;
    Time::SetTimeScale(2.0f);  // a real-time tween ignores the boost
    Tween::Path(tr, points, 2.0f, PathType::CatmullRom, PathMode::Full3D, 10)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .SetOrientToPath()
        .OnUpdate([&] {
            for (std::size_t i = 0; i < points.size(); ++i)
                closest[i] = std::min(closest[i], glm::length(tr.position() - points[i]));
        })
        .OnComplete([&] { ++completed; });
    // 2 s in real time are 60 frames. If the time scale of 2 applied, the path would be finished
    // after 30.
    engine.RunFrames(59);
    EXPECT_EQ(completed, 0);
    engine.Step(kFrame);
    EXPECT_EQ(completed, 1);
    // Positions are sampled once per frame and seldom fall exactly on a point, hence the tolerance
    // of 0.25. The last point is checked more strictly below, since the tween ends there.
    for (std::size_t i = 0; i < points.size(); ++i) EXPECT_LT(closest[i], 0.25f) << "point " << i;
    EXPECT_FLOAT_EQ(tr.position().x, -4.0f);
    EXPECT_FLOAT_EQ(tr.position().z, 2.0f);
}

TEST_F(TweenTest, GetterSetterTweensAnimateOneComponentOfAValue) {
    // The anchored x of a widget, leaving its y alone.
    glm::vec2 anchored{-110.0f, -500.0f};
    GameObject& widget = GameObject::Create("widget");
    Tween::To(&widget, [&] { return anchored.x; }, [&](float x) { anchored.x = x; }, 110.0f, 0.125f)
        .SetEase(Ease::Linear);
    // 0.125 s are 3.75 frames, so the fourth one runs past the end. The value must stop at 110 and
    // not overshoot.
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(anchored.x, 110.0f);
    EXPECT_FLOAT_EQ(anchored.y, -500.0f);

    float alpha = 0.7f;  // 0.7 + (0.1 - 0.7) is not 0.1 in float
    Tween::To(&widget, [&] { return alpha; }, [&](float a) { alpha = a; }, 0.1f, 0.1f);
    engine.RunFrames(3);
    // Exact equality on purpose: the last update has to write the end value itself, not the start
    // plus the difference.
    EXPECT_EQ(alpha, 0.1f);

    glm::vec3 colour{0.0f};
    // Without a target no object's life ends this tween, so it has to finish in the three frames
    // below, while colour still exists.
    Tween::To(nullptr, [&] { return colour; }, [&](glm::vec3 v) { colour = v; }, glm::vec3(1.0f, 0.5f, 0.25f), 0.1f);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(colour.y, 0.5f);
}

TEST_F(TweenTest, CallbacksMayKillTweensAndDestroyTheirTarget) {
    GameObject& doomed = GameObject::Create("doomed");
    int updates = 0;
    Tween::Scale(doomed.transform(), 2.0f, 1.0f).OnUpdate([&] {
        // Destroys the target from inside the tween's own update. The count must stay at 2
        // although five frames run.
        if (++updates == 2) GameObject::DestroyImmediate(&doomed);
    });
    Ref<Tween> a;
    // The reference is declared on its own line because the callback uses it to kill the very
    // tween that is calling. It is filled before the first frame runs, so the callback finds it
    // set.
    a = &Tween::Move(tr, {1.0f, 0.0f, 0.0f}, 1.0f).OnUpdate([&] { a->Kill(); });
    engine.RunFrames(5);
    EXPECT_EQ(updates, 2);
    EXPECT_FALSE(a);
    EXPECT_EQ(TweenManager::Get().ActiveCount(), 0u);
}

}  // namespace
