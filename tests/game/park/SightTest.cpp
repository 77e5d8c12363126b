/*
 * Checks the two things a guest asks of a sight: a random place to stand and the angles that turn
 * it towards the sight. MakeSight keeps the sight and its standing area as separate points, since
 * guests stand around one and look at the other. The direction test runs once per LookCase.
 */
#include "game/park/Sight.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "ParkTestWorld.h"

namespace game::test {
namespace {

class SightTest : public ParkTestWorld {
protected:
    Sight& MakeSight(glm::vec3 at, glm::vec3 standAt) {
        engine::GameObject& object = engine::GameObject::Create("sight");
        object.transform().SetPosition(at);
        engine::GameObject& centre = engine::GameObject::Create("stand centre", &object);
        centre.transform().SetPosition(standAt);
        Sight& sight = object.AddComponent<Sight>();
        sight.standCenter = &centre.transform();
        return sight;
    }
};

TEST_F(SightTest, StandPositionsStayInTheStandingArea) {
    Sight& sight = MakeSight({0, 0, 0}, {2, 0, -3});
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    // Enough draws to come close to all four edges; a method that always returned the centre would
    // pass the outer bounds but fail the inner ones.
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 p = sight.GetRandomStandPos();
        EXPECT_FLOAT_EQ(p.y, 0.0f);
        // Subtracting the centre (2, 0, -3) leaves the offset: a point at x = 2.3, z = -3.1 gives
        // 0.3 and -0.1.
        minX = std::min(minX, p.x - 2.0f);
        maxX = std::max(maxX, p.x - 2.0f);
        minZ = std::min(minZ, p.z + 3.0f);
        maxZ = std::max(maxZ, p.z + 3.0f);
    }
    EXPECT_GE(minX, -0.5f);
    EXPECT_LE(maxX, 0.51f);
    EXPECT_GE(minZ, -0.3f);
    EXPECT_LE(maxZ, 0.31f);
    // The whole range is used.
    EXPECT_LT(minX, -0.45f);
    EXPECT_GT(maxX, 0.45f);
    EXPECT_LT(minZ, -0.25f);
    EXPECT_GT(maxZ, 0.25f);
}

struct LookCase {
    glm::vec3 from;
    glm::vec3 euler;  // expected, degrees
};

class SightLook : public SightTest, public testing::WithParamInterface<LookCase> {};

TEST_P(SightLook, TurnsTheGuestToFaceTheSight) {
    Sight& sight = MakeSight({0, 0, 0}, {0, 0, -2});
    const glm::vec3 euler = sight.GetLookDirection(GetParam().from);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(euler[i], 0.0f);
        // Angles are kept from 0 up to but not including 360, so a quarter turn to the left is 270
        // and not -90.
        EXPECT_LT(euler[i], 360.0f);
        EXPECT_NEAR(euler[i], GetParam().euler[i], 1e-3f) << i;
    }
    // A guest turned to those angles looks at the sight.
    const glm::vec3 d = -GetParam().from;
    // A guest standing on the sight has no direction to normalize, so this check is skipped for
    // it.
    if (glm::length(d) > 1e-5f) {
        // Turning the +z forward axis by the returned angles tests their meaning independently of
        // the expected numbers; a dot product of 1 means both directions agree.
        const glm::vec3 forward = glm::quat(glm::radians(euler)) * glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(forward, glm::normalize(d)), 1.0f, 1e-4f);
    }
}

// From (0, -1, -1) the sight lies along (0, 1, 1), 45 degrees up. A positive turn about x tips +z
// downwards, so looking up is -45, stored as 315.
INSTANTIATE_TEST_SUITE_P(Directions, SightLook,
                         testing::Values(LookCase{{0, 0, -2}, {0, 0, 0}}, LookCase{{-3, 0, 0}, {0, 90, 0}},
                                         LookCase{{0, 0, 5}, {0, 180, 0}}, LookCase{{2, 0, 0}, {0, 270, 0}},
                                         LookCase{{0, -1, -1}, {315, 0, 0}},  // the sight is above: look up
                                         LookCase{{0, 0, 0}, {0, 0, 0}}));    // standing on it: no turn

}  // namespace
}  // namespace game::test
