/*
 * Drives a real camera through a virtual one and checks where the position, the lens and the
 * picking rays end up, then tests the ray and plane intersection alone. One test lets the engine's
 * frame step carry the shot over to the camera; another calls Apply directly, so its rays can be
 * cast without running a frame.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Plane.h"
#include "engine/render/VirtualCamera.h"

using namespace engine;

namespace {

constexpr glm::vec2 kScreen{1080.0f, 1920.0f};

TEST(VirtualCamera, PlacesTheCameraAtTheOffsetAimedAtTheTargetWithItsLens) {
    Engine engine;
    GameObject& target = GameObject::Create("rig");
    target.transform().SetPosition({2.0f, 0.0f, -5.0f});
    Camera& camera = GameObject::Create("view").AddComponent<Camera>();
    VirtualCamera& shot = GameObject::Create("shot").AddComponent<VirtualCamera>();
    shot.follow = &target;
    shot.followOffset = {0.0f, 20.0f, 15.0f};
    shot.lens.fieldOfView = 33.0f;
    shot.camera = &camera;
    engine.Step(1.0 / 30.0);
    // The target at (2, 0, -5) plus the offset (0, 20, 15) gives (2, 20, 10).
    EXPECT_NEAR(glm::distance(camera.transform().position(), glm::vec3(2.0f, 20.0f, 10.0f)), 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.fieldOfView, 33.0f);
    glm::vec3 centre = camera.WorldToScreenPoint(target.transform().position(), kScreen);
    EXPECT_NEAR(centre.x, kScreen.x / 2, 0.5f);
    EXPECT_NEAR(centre.y, kScreen.y / 2, 0.5f);

    // The target moves in an update; the camera is there by the end of the same frame.
    target.transform().SetPosition({2.0f, 0.0f, -9.0f});
    engine.Step(1.0 / 30.0);
    // The new z is -9 + 15 = 6.
    EXPECT_NEAR(camera.transform().position().z, 6.0f, 1e-4f);
}

TEST(VirtualCamera, AnOrthographicLensCastsParallelRaysFromTheNearPlane) {
    Engine engine;
    Camera& camera = GameObject::Create("view").AddComponent<Camera>();
    VirtualCamera& shot = camera.gameObject().AddComponent<VirtualCamera>();
    GameObject& target = GameObject::Create("rig");
    shot.follow = &target;
    shot.followOffset = {0.0f, 10.0f, -10.0f};
    shot.lens.orthographic = true;
    shot.lens.orthographicSize = 8.0f;
    shot.Apply();
    ASSERT_TRUE(camera.orthographic);
    Ray middle = camera.ScreenPointToRay(kScreen / 2.0f, kScreen);
    // Screen y grows upwards: the full height is the top edge of the view.
    Ray top = camera.ScreenPointToRay({kScreen.x / 2, kScreen.y}, kScreen);
    EXPECT_NEAR(glm::dot(middle.direction, top.direction), 1.0f, 1e-5f);
    // The top edge of the view is orthographicSize above the middle, across the view.
    EXPECT_NEAR(glm::distance(middle.origin, top.origin), 8.0f, 1e-3f);
    glm::vec3 hit;
    ASSERT_TRUE(camera.ScreenPointToGround(kScreen / 2.0f, kScreen, 0.0f, hit));
    EXPECT_NEAR(glm::length(hit), 0.0f, 1e-3f);
}

TEST(Plane, RaysHitInFrontOnlyAndADegenerateNormalIsHitByNothing) {
    // The first ray starts at y = 5 and the plane lies at y = 1, so it travels 4.
    Plane ground({0.0f, 2.0f, 0.0f}, {0.0f, 1.0f, 0.0f});  // y = 1, normal normalised
    float enter = 0.0f;
    EXPECT_TRUE(ground.Raycast({{0, 5, 0}, {0, -1, 0}}, enter));
    EXPECT_FLOAT_EQ(enter, 4.0f);
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, {0, 1, 0}}, enter));  // behind
    EXPECT_FALSE(ground.Raycast({{0, 5, 0}, {1, 0, 0}}, enter));  // parallel
    // This ray points straight against the normal, so only the normal's tiny length of 1e-6 can
    // explain the miss.
    Plane none({0.0f, 1e-6f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(none.Raycast({{0, 5, 0}, {0, -1, 0}}, enter));
}

}  // namespace
