/*
 * Drives the camera rig with simulated touches, one engine step at a time, and checks where the
 * rig, the lens and the tap effects end up. The fixture builds a fresh engine, HUD and camera
 * layout for each test that uses it. Its helpers feed one touch event to Input and then step, so
 * the input systems handle that event in a frame of its own. Tests that need a working drag call
 * Ready first, because the earliest frames ignore input. The last test does without the fixture
 * and sets up a bare rig by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "game/camera/CameraSystem.h"
#include "game/scenes/CameraLayout.h"
#include "game/scenes/ParkScene.h"

using namespace game;
using engine::GameObject;
using engine::Input;

namespace {

constexpr double kFrame = 1.0 / 30.0;
constexpr int kFinger = 1;
constexpr int kSecondFinger = 2;
constexpr glm::vec2 kOnPark{540.0f, 1100.0f};
constexpr glm::vec2 kOnButton{540.0f, 300.0f};  // the HUD button below

// The camera part of the park scene with input, the event system and one HUD button, driven
// through the real input path one frame at a time.
class CameraSystemTest : public ::testing::Test {
protected:
    // The screen is reset before the engine exists, and the camera pointer is taken last because
    // BuildCameraLayout fills the scene references. Subtracting (540, 960) from kOnButton turns
    // the touch point into an anchored offset of (0, -660), so a press at kOnButton lands on the
    // button.
    CameraSystemTest() {
        engine::Screen::ResetToDefaults();
        engine.emplace();
        engine->AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
        engine->AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
        engine::Canvas& hud = engine::DefaultControls::CreateCanvas("HUD");
        engine::Button& button = engine::DefaultControls::CreateButton("Upgrade", &hud.gameObject(), "UP");
        engine::RectTransform::Of(button.gameObject()).SetAnchoredPosition(kOnButton - glm::vec2(540.0f, 960.0f));
        BuildCameraLayout(scene);
        camera = scene.camera.cameraSystem;
    }
    // The engine is destroyed by hand because members would otherwise outlive this body, and the
    // screen and resources would then be reset under live objects.
    ~CameraSystemTest() override {
        engine.reset();
        engine::Screen::ResetToDefaults();
        engine::Resources::Clear();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(kFrame);
    }
    // Past the frames that ignore input, with movement allowed, the rig at `z`.
    void Ready(float z) {
        // Eight steps are one more than the seven frames in which input is ignored.
        Step(8);
        camera->allowMove = true;
        PlaceRig(z);
    }
    // Jumping the rig also clears both centring flags, so the system does not go on as if it still
    // stood at the zone centre it had before.
    void PlaceRig(float z) {
        camera->transform().SetPosition({0.0f, 0.0f, z});
        camera->isCentered = false;
        camera->centerFound = false;
    }
    float RigZ() const { return camera->transform().position().z; }

    void Press(glm::vec2 at, int finger = kFinger) {
        Input::FeedTouchBegan(finger, at);
        // One step per event means a press, a move and a release fall in three separate frames.
        Step();
    }
    void MoveTo(glm::vec2 at, int finger = kFinger) {
        Input::FeedTouchMoved(finger, at);
        Step();
    }
    void Release(glm::vec2 at, int finger = kFinger) {
        Input::FeedTouchEnded(finger, at);
        Step();
    }
    // A one-finger drag by `by` pixels in `steps` moves.
    void Drag(glm::vec2 from, glm::vec2 by, int steps = 4) {
        Press(from);
        // The cast keeps the division fractional. With four steps and a drag of -300 the finger
        // passes -75, -150, -225 and -300, and with the press and release the whole drag takes six
        // frames.
        for (int i = 1; i <= steps; ++i) MoveTo(from + by * (static_cast<float>(i) / steps));
        Release(from + by);
    }
    int ClickEffects() const {
        int count = 0;
        // The comparison adds 1 for a child with that name and 0 for another.
        for (GameObject* child : scene.camera.clickEffectCanvas->children()) count += child->name == "ClickEffect";
        return count;
    }

    // Optional, so that the constructor can create it after the screen reset and the destructor
    // can end it first.
    std::optional<engine::Engine> engine;
    ParkSceneRefs scene;
    CameraSystem* camera = nullptr;
};

TEST_F(CameraSystemTest, TheFirstSevenFramesIgnoreInputEvenWhenMovementIsAllowed) {
    camera->allowMove = true;
    const float start = RigZ();
    Drag(kOnPark, {0.0f, -300.0f});  // frames 1 to 6
    // Guards the test's own premise: had the drag run past the ignored frames, the unmoved rig
    // would prove nothing.
    EXPECT_LE(engine::Time::frameCount(), 7u);
    EXPECT_FLOAT_EQ(RigZ(), start);
    // Six frames of dragging and two idle ones make eight, the same wait as in Ready.
    Step(2);
    Drag(kOnPark, {0.0f, -300.0f});
    EXPECT_LT(RigZ(), start - 1.0f);
}

TEST_F(CameraSystemTest, ADragOnTheParkFollowsTheFingerAndOneStartingOnAButtonDoesNothing) {
    Ready(8.0f);
    // The finger travels as far as in the park drag below, so only the place where the press began
    // can explain a rig that stays put.
    Drag(kOnButton, {0.0f, -300.0f});
    EXPECT_FLOAT_EQ(RigZ(), 8.0f);

    // The ground point under the finger stays under it: the view moves the other way.
    const glm::vec3 grabbed = camera->PlanePosition(kOnPark);
    Press(kOnPark);
    // The full 300 pixels arrive in a single move.
    MoveTo(kOnPark + glm::vec2(0.0f, -300.0f));
    EXPECT_LT(RigZ(), 8.0f);
    Step();  // the virtual camera has followed the rig
    // The ground point is worked out again from the moved view. It must match the one grabbed at
    // the press, within 0.05.
    const glm::vec3 under = camera->PlanePosition(kOnPark + glm::vec2(0.0f, -300.0f));
    EXPECT_NEAR(under.z, grabbed.z, 0.05f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);  // never along x
    Release(kOnPark + glm::vec2(0.0f, -300.0f));
}

TEST_F(CameraSystemTest, DraggingTowardsLowerZStopsAtTheBoundAndDraggingBackWorksAtOnce) {
    Ready(0.0f);
    // The bound is a 2D value whose y limits the rig's z. The limits below rely on it being -2.5.
    ASSERT_FLOAT_EQ(camera->cameraBoundMin.y, -2.5f);
    float previous = RigZ();
    for (int i = 0; i < 4; ++i) {
        Drag(kOnPark, {0.0f, -250.0f}, 5);
        previous = RigZ();
    }
    EXPECT_LE(previous, -2.5f);
    // The move that crosses the bound may land past it instead of being clamped, so any rest
    // position above -4.0 and up to -2.5 passes.
    EXPECT_GT(previous, -2.5f - 1.5f);  // at most one step across
    // Once past the bound, a further drag the same way must not add even a small amount.
    Drag(kOnPark, {0.0f, -250.0f}, 5);
    EXPECT_FLOAT_EQ(RigZ(), previous);

    Press(kOnPark);
    // A single 60 pixel move the other way must already free the rig, with no dead stretch to undo
    // first.
    MoveTo(kOnPark + glm::vec2(0.0f, 60.0f));
    EXPECT_GT(RigZ(), previous);
    Release(kOnPark + glm::vec2(0.0f, 60.0f));
}

TEST_F(CameraSystemTest, AfterADragTheNearerZoneIsReportedAndChangeZoneGlidesToItsCentre) {
    Ready(12.0f);
    // Three reachable zones are indices 0 to 2, which makes the later ChangeZone(2) a valid
    // request.
    camera->SetAmountOfCenterPos(3);
    PlaceRig(5.0f);  // between the gate (12) and Japan (0), nearer Japan
    // A press and release without a move is enough to have the nearest zone looked up. From z = 5
    // the gate is 7 away and Japan 5, so index 1 wins.
    Press(kOnPark);
    Release(kOnPark);
    Step(30);
    EXPECT_EQ(camera->currentCenterIndex, 1);
    EXPECT_FLOAT_EQ(RigZ(), 5.0f);  // the view stays where the finger left it

    camera->ChangeZone(2);
    int frames = 0;
    // The cap of 300 frames, ten seconds of game time, turns a glide that does not end into a
    // failure instead of a hang.
    while (camera->forceRecenter && frames < 300) {
        Step();
        ++frames;
    }
    EXPECT_LT(frames, 300);
    // The glide ends within kCenteredDistance of the centre, so the rig need not sit on it
    // exactly.
    EXPECT_LT(glm::distance(camera->transform().position(), kZoneCenters[2]), CameraSystem::kCenteredDistance);
    EXPECT_TRUE(camera->isCentered);
    EXPECT_FALSE(camera->recenter);
    const float settled = RigZ();
    Step(10);
    EXPECT_FLOAT_EQ(RigZ(), settled);
    EXPECT_EQ(camera->currentCenterIndex, 2);
}

TEST_F(CameraSystemTest, AZoneBeyondTheReachableOnesGlidesToTheNearestReachableOne) {
    Ready(12.0f);
    camera->SetAmountOfCenterPos(2);
    ASSERT_EQ(camera->currentCenterPosList.size(), 2u);
    PlaceRig(4.0f);
    // Index 3 lies past the two-entry list. Index 1 is both the last entry and the centre closest
    // to z = 4, so the rig must glide there.
    camera->ChangeZone(3);
    Step(90);
    EXPECT_EQ(camera->currentCenterIndex, 1);
    EXPECT_LT(std::fabs(RigZ() - kZoneCenters[1].z), CameraSystem::kCenteredDistance);
}

TEST_F(CameraSystemTest, PinchZoom) {
    Ready(12.0f);
    engine::LensSettings& lens = scene.camera.virtualCamera->lens;
    struct Case {
        const char* name;
        float target;
        float spread;  // pixels the fingers part in one frame
        float expected;
    };
    // The target falls by 0.02 for each pixel the fingers part: 30 - 50 * 0.02 = 29. The last two
    // rows start on the limits, 15 and 50, and must stay there.
    const Case cases[] = {
        {"spreading 50 px lowers the target by 1", 30.0f, 50.0f, 29.0f},
        {"closing 50 px raises it by 1", 30.0f, -50.0f, 31.0f},
        {"at the lower limit zooming in changes nothing", 15.0f, 50.0f, 15.0f},
        {"at the upper limit zooming out changes nothing", 50.0f, -100.0f, 50.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        camera->targetFieldOfView = c.target;
        // Starting the lens on its target keeps easing left over from the previous case out of
        // this one.
        lens.fieldOfView = c.target;
        Press({400.0f, 1000.0f}, kFinger);
        Press({680.0f, 1000.0f}, kSecondFinger);
        // Both moves are fed before one step, so the gap changes within a single frame. For a
        // spread of 50 it grows from 280 to 330 pixels.
        Input::FeedTouchMoved(kFinger, {400.0f - c.spread / 2, 1000.0f});
        Input::FeedTouchMoved(kSecondFinger, {680.0f + c.spread / 2, 1000.0f});
        Step();
        EXPECT_NEAR(camera->targetFieldOfView, c.expected, 1e-4f);
        // Both fingers are lifted so that the next case begins a new pinch.
        Release({400.0f, 1000.0f}, kFinger);
        Release({680.0f, 1000.0f}, kSecondFinger);
    }
}

TEST_F(CameraSystemTest, TheLensEasesOnlyWhileTwoFingersPinch) {
    Ready(12.0f);
    engine::LensSettings& lens = scene.camera.virtualCamera->lens;
    lens.fieldOfView = 40.0f;
    // The fingers stay still in this test, so the gap of 20 between lens and target is what drives
    // the easing.
    camera->targetFieldOfView = 20.0f;
    Press({400.0f, 1000.0f}, kFinger);
    Press({680.0f, 1000.0f}, kSecondFinger);
    const float during = lens.fieldOfView;
    EXPECT_LT(during, 40.0f);  // eased in the frame both fingers were down
    EXPECT_GT(during, 20.0f);
    Release({400.0f, 1000.0f}, kFinger);
    Release({680.0f, 1000.0f}, kSecondFinger);
    const float lifted = lens.fieldOfView;
    Step(10);
    // The lens is still short of its target of 20, yet it must hold its value without a pinch.
    EXPECT_FLOAT_EQ(lens.fieldOfView, lifted);
    EXPECT_FLOAT_EQ(scene.camera.mainCamera->fieldOfView, lifted);  // the rendering camera follows the lens
}

TEST_F(CameraSystemTest, ATapOnTheParkShowsOneClickEffectForASecondAndADragOrAButtonShowsNone) {
    Ready(12.0f);
    Press(kOnPark);
    Release(kOnPark);
    ASSERT_EQ(ClickEffects(), 1);
    // Takes the first child of the canvas to be the one effect just counted.
    GameObject* effect = scene.camera.clickEffectCanvas->children().front();
    EXPECT_TRUE(effect->activeSelf());
    auto* skeleton = effect->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton->GetCurrent(0)->animationName, "animation");
    EXPECT_FALSE(skeleton->GetCurrent(0)->loop);
    EXPECT_NEAR(effect->transform().position().x, kOnPark.x, 0.5f);
    EXPECT_NEAR(effect->transform().position().y, kOnPark.y, 0.5f);
    // Twenty frames are about 0.67 seconds, so the effect is still shown. Twelve more make 32
    // frames, just over a second, and it must be gone.
    Step(20);
    EXPECT_EQ(ClickEffects(), 1);
    Step(12);
    EXPECT_EQ(ClickEffects(), 0);

    Drag(kOnPark, {0.0f, -200.0f});
    Press(kOnButton);
    Release(kOnButton);
    // The drag and the button tap take eight frames together, so an effect from either would still
    // be alive to be counted here.
    EXPECT_EQ(ClickEffects(), 0);
}

TEST_F(CameraSystemTest, TheFirstFramePutsTheRigOnTheStartZoneAndHidingTheCameraStopsRendering) {
    Step();
    // Without a call to SetAmountOfCenterPos, all zones are reachable.
    EXPECT_EQ(camera->currentCenterPosList.size(), kZoneCenters.size());
    EXPECT_EQ(camera->transform().position(), kZoneCenters[0]);
    EXPECT_EQ(engine::Camera::main, scene.camera.mainCamera);
    camera->SetActiveCam(false);
    EXPECT_EQ(engine::Camera::main, nullptr);
    camera->SetActiveCam(true);
    EXPECT_EQ(engine::Camera::main, scene.camera.mainCamera);
    EXPECT_FALSE(camera->allowMove);  // the game manager allows it when the game starts
}

TEST(CameraSystemSetUp, AStartZonePastTheListFallsBackToTheFirst) {
    engine::Engine engine;
    GameObject& rig = GameObject::Create("Rig");
    // The rig is inactive while the component is added, so the zone list and start index are in
    // place before activation makes the camera read them.
    rig.SetActive(false);
    CameraSystem& camera = rig.AddComponent<CameraSystem>();
    camera.centerPosList = {{0, 0, 5}, {0, 0, -5}};
    // Two entries allow only the indices 0 and 1, so 4 must be replaced.
    camera.startIdx = 4;
    rig.SetActive(true);
    // The index is corrected on activation, before a frame has run. The position is checked only
    // after the first step.
    EXPECT_EQ(camera.currentCenterIndex, 0);
    engine.Step(kFrame);
    EXPECT_EQ(rig.transform().position(), glm::vec3(0, 0, 5));
    EXPECT_FLOAT_EQ(camera.moveSpeed, 3.0f);
}

}  // namespace
