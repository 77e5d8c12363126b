/*
 * Projects a world point to the screen and casts it back onto the ground, so the two directions of
 * the camera's mapping are checked against each other.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

using namespace engine;

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
    Engine engine;
    GameObject& o = GameObject::Create("cam");
    o.transform().localPosition = {0, 10, -10};
    o.transform().LookAt({0, 0, 0});
    Camera& cam = o.AddComponent<Camera>();
    EXPECT_EQ(Camera::main, &cam);
    glm::vec2 screen{1080, 1920};
    // The camera looks at the origin, so it lands at half of 1080 by 1920, that is (540, 960).
    glm::vec3 centre = cam.WorldToScreenPoint({0, 0, 0}, screen);
    EXPECT_NEAR(centre.x, 540.0f, 0.5f);
    EXPECT_NEAR(centre.y, 960.0f, 0.5f);
    glm::vec3 ground;
    ASSERT_TRUE(cam.ScreenPointToGround({centre.x, centre.y}, screen, 0.0f, ground));
    EXPECT_NEAR(glm::length(ground), 0.0f, 1e-3f);
    glm::vec3 right = cam.WorldToScreenPoint({3, 0, 0}, screen);
    EXPECT_GT(right.x, centre.x);  // +X is to the right on screen
    ASSERT_TRUE(cam.ScreenPointToGround({right.x, right.y}, screen, 0.0f, ground));
    EXPECT_NEAR(ground.x, 3.0f, 1e-3f);
}
