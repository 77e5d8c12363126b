/*
 * Checks the interpolation helpers as pure functions of their input, without an engine. Easing
 * functions are compared with a table of midpoints, keyed curves with values at, between and
 * beyond their keys, and the spline path with its control points and its spacing. Input outside
 * the range gives the value at the nearer end.
 */
#include <gtest/gtest.h>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/Easing.h"

using namespace engine;

namespace {

struct EaseCase {
    Ease ease;
    float half;  // value at t = 0.5
};

// Runs the same checks once for each entry in the table below.
class EasingTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EasingTable, StartsAtZeroEndsAtOneAndHasItsShape) {
    const EaseCase c = GetParam();
    // The ends are compared exactly, so an eased value starts and finishes precisely on its limits
    // with no rounding left over.
    EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);  // clamped
    EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
    // The input is clamped but the result is not: InBack is below 0 at the midpoint and OutBack is
    // above 1.
    EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-3f);
}

// Each In and Out pair mirrors the other, so their midpoints add up to 1, and each InOut curve is
// at 0.5. InQuint, for example, gives 0.5 to the fifth power, 0.03125, and OutQuint gives 0.96875.
INSTANTIATE_TEST_SUITE_P(
    Curves, EasingTable,
    ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f}, EaseCase{Ease::OutQuad, 0.75f},
                      EaseCase{Ease::InOutQuad, 0.5f}, EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                      EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InQuart, 0.0625f},
                      EaseCase{Ease::OutQuart, 0.9375f}, EaseCase{Ease::InOutQuart, 0.5f},
                      EaseCase{Ease::InQuint, 0.03125f}, EaseCase{Ease::OutQuint, 0.96875f},
                      EaseCase{Ease::InOutQuint, 0.5f}, EaseCase{Ease::InSine, 0.29289f},
                      EaseCase{Ease::OutSine, 0.70711f}, EaseCase{Ease::InOutSine, 0.5f},
                      EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                      EaseCase{Ease::InOutExpo, 0.5f}, EaseCase{Ease::InCirc, 0.13397f},
                      EaseCase{Ease::OutCirc, 0.86603f}, EaseCase{Ease::InOutCirc, 0.5f},
                      EaseCase{Ease::InBack, -0.0877f}, EaseCase{Ease::OutBack, 1.0877f},
                      EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::InBounce, 0.234375f},
                      EaseCase{Ease::OutBounce, 0.765625f}, EaseCase{Ease::InOutBounce, 0.5f},
                      EaseCase{Ease::InElastic, 0.021634f}, EaseCase{Ease::OutElastic, 0.978366f},
                      EaseCase{Ease::InOutElastic, 0.5f}));

TEST(AnimationCurve, KeysShapeTheCurveAndTheEndsHold) {
    const AnimationCurve line = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 360.0f);
    // A quarter of the way from 0 to 360 is 90. Before the first key and after the last, the value
    // of that key holds.
    EXPECT_FLOAT_EQ(line.Evaluate(0.25f), 90.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(-1.0f), 0.0f);
    EXPECT_FLOAT_EQ(line.Evaluate(2.0f), 360.0f);

    const AnimationCurve smooth = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(smooth.Evaluate(0.5f), 0.5f);
    EXPECT_LT(smooth.Evaluate(0.1f), 0.1f);  // gentle start
    EXPECT_GT(smooth.Evaluate(0.9f), 0.9f);  // gentle end

    // Keys added out of order are sorted; a key passes through its value.
    AnimationCurve spin;
    spin.AddKey({1.0f, 1.0f});
    spin.AddKey({0.0f, 0.0f, 0.0f, 3.0f});
    spin.AddKey({0.6f, 0.95f});
    // NaN compares false with every time, so such a key would have no place in the sorted order.
    spin.AddKey({std::numeric_limits<float>::quiet_NaN(), 5.0f});  // ignored
    ASSERT_EQ(spin.keys().size(), 3u);
    EXPECT_FLOAT_EQ(spin.Evaluate(0.6f), 0.95f);
    EXPECT_FLOAT_EQ(spin.Evaluate(1.0f), 1.0f);
    // A curve without keys evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

TEST(CatmullRomPath, PassesThroughItsPointsAtConstantSpeed) {
    const std::vector<glm::vec3> points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}, {10, 2, 4}};
    const CatmullRomPath path(points, 20);
    // Four points give three segments, each running from one point to the next.
    ASSERT_EQ(path.segmentCount(), 3u);
    for (std::size_t i = 0; i < path.segmentCount(); ++i) {
        // Exact equality, so neighbouring segments meet without a gap.
        EXPECT_EQ(path.PointOnSegment(i, 0.0f), points[i]);
        EXPECT_EQ(path.PointOnSegment(i, 1.0f), points[i + 1]);
    }
    EXPECT_EQ(path.PointAtProgress(0.0f), points.front());
    EXPECT_EQ(path.PointAtProgress(1.0f), points.back());
    // The straight pieces are 4, 4 and the root of 6² + 2² = 40, about 14.32 in all. The small
    // allowance covers rounding.
    EXPECT_GT(path.length(), 4.0f + 4.0f + std::sqrt(40.0f) - 1e-3f);  // no shorter than the polyline

    // Equal steps of progress cover about equal distances along the curve.
    glm::vec3 previous = path.PointAtProgress(0.0f);
    for (int i = 1; i <= 10; ++i) {
        const glm::vec3 p = path.PointAtProgress(static_cast<float>(i) / 10.0f);
        // Straight distances are measured, which are a little shorter than the curve at bends. The
        // tolerance is 2% of the whole length, or a fifth of one step.
        EXPECT_NEAR(glm::length(p - previous), path.length() / 10.0f, path.length() * 0.02f);
        previous = p;
    }
    // A single point makes no segment, and the path then returns that point.
    EXPECT_EQ(CatmullRomPath({{1, 2, 3}}).PointAtProgress(0.5f), glm::vec3(1, 2, 3));
}

}  // namespace
