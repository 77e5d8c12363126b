/*
 * Checks the HUD's small display components by running them inside a real engine whose frames are
 * stepped by hand. The fixture builds one engine and one canvas for each test; a test attaches a
 * component, calls Step to let game time pass, then reads the state the component left behind.
 * Screen, input, preferences and pending screenshots live outside the engine object, so the
 * fixture or the test itself resets them.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Screen.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TemporaryFolder.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenCapture.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/CutoutMaskUI.h"
#include "game/hud/DrawGUIOnTop.h"
#include "game/hud/FollowSilder.h"
#include "game/hud/NumberCounter.h"
#include "game/hud/PopupNoticeHelper.h"
#include "game/hud/ScreenCaptureImage.h"
#include "game/hud/ShowFPS.h"
#include "game/hud/UILookAt.h"
#include "game/hud/UISizeAdjustment.h"
#include "game/hud/WheelOfFortune.h"

namespace game::test {
namespace {

using engine::GameObject;

class UiHelpersTest : public ::testing::Test {
protected:
    // Thirty default steps make one second, so the loops below can be read as times: 33 steps are
    // 1.1 s.
    static constexpr double kFrame = 1.0 / 30.0;

    UiHelpersTest() {
        engine::Screen::ResetToDefaults();
        engine::Preferences::Open(folder.Path());
        engine.emplace();
        engine->AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
        canvas = &engine::DefaultControls::CreateCanvas("Canvas");
    }
    // The engine goes first, while input and preferences can still serve a component shutting
    // down. Preferences close in this body because folder, a member, is destroyed only after it.
    ~UiHelpersTest() override {
        engine.reset();
        engine::Input::Reset();
        engine::Preferences::Close();
    }
    void Step(double seconds = kFrame) { engine->Step(seconds); }

    // The texts a counter shows, one entry per change, until it stops changing.
    std::vector<std::string> CountFrom(int from, int to) {
        // The text "start" marks a label the counter has not written to yet, so a count with
        // nothing to do returns an empty list.
        GameObject& object = engine::DefaultControls::CreateText("Counter", &canvas->gameObject(), "start").gameObject();
        NumberCounter& counter = object.AddComponent<NumberCounter>();
        counter.SetDirectValue(from);
        counter.setValue(to);
        EXPECT_EQ(counter.value(), to);
        std::vector<std::string> shown;
        // The loop runs all 120 frames, 4 s, ample for a count of about 30 steps. Reading before
        // Step also catches a text written by setValue itself, before any frame has passed.
        for (int frame = 0; frame < 120; ++frame) {
            if (counter.text->text != "start" && (shown.empty() || shown.back() != counter.text->text))
                shown.push_back(counter.text->text);
            Step();
        }
        return shown;
    }

    engine::TemporaryFolder folder;
    std::optional<engine::Engine> engine;
    engine::Canvas* canvas = nullptr;
};

// A step is the change over 30, rounded away from zero: 100 / 30 = 3.33 gives 4, so 0 to 100 shows
// 25 texts, and -3.33 gives -4, so the way down starts at 96. A change of 1 still moves by 1
// rather than stalling at 0.
TEST_F(UiHelpersTest, CounterStepsByAThirtiethOfTheChangeRoundedAway) {
    std::vector<std::string> up;
    for (int n = 4; n <= 100; n += 4) up.push_back(std::to_string(n));
    EXPECT_EQ(CountFrom(0, 100), up);

    const std::vector<std::string> down = CountFrom(100, 0);
    ASSERT_EQ(down.size(), 25u);
    EXPECT_EQ(down.front(), "96");
    EXPECT_EQ(down.back(), "0");

    EXPECT_EQ(CountFrom(10, 11), (std::vector<std::string>{"11"}));
    EXPECT_TRUE(CountFrom(7, 7).empty());  // nothing to count: the text is left alone
    EXPECT_EQ(CountFrom(0, 3000).back(), "3,000");
}

TEST_F(UiHelpersTest, NewValueRestartsTheCountFromTheStoredValue) {
    GameObject& object = engine::DefaultControls::CreateText("Counter", &canvas->gameObject(), "").gameObject();
    NumberCounter& counter = object.AddComponent<NumberCounter>();
    counter.setValue(300);
    Step(0.2);
    counter.setValue(30);  // counts down from 300, the value stored last, at once
    // (30 - 300) / 30 = -9, so the first text is 291 before any further Step; the remaining 261
    // takes 29 more steps, well within the 60 frames that follow.
    EXPECT_EQ(counter.text->text, "291");
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(counter.text->text, "30");
}

TEST_F(UiHelpersTest, SliderFollowerRidesTheFillBetweenTheEnds) {
    engine::Slider& slider = engine::DefaultControls::CreateSlider("Bar", &canvas->gameObject(), {600, 60});
    slider.gameObject().SetActive(false);
    FollowSilder& follow = slider.gameObject().AddComponent<FollowSilder>();
    follow.fillArea = &engine::RectTransform::Of(*slider.gameObject().FindChild("Fill Area"));
    follow.follower = &engine::DefaultControls::CreateImage("Marker", &slider.gameObject(), {20, 20}).rectTransform();
    // The 12 is there to prove that only x follows the slider: it must survive the move to 0.5 *
    // 600 = 300.
    follow.follower->SetAnchoredPosition({0, 12});
    slider.gameObject().SetActive(true);
    EXPECT_FALSE(follow.follower->gameObject().activeSelf());

    slider.SetValue(0.5f);
    EXPECT_TRUE(follow.follower->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(follow.follower->anchoredPosition().x, 300);
    EXPECT_FLOAT_EQ(follow.follower->anchoredPosition().y, 12);
    slider.SetValue(1.0f);
    EXPECT_FALSE(follow.follower->gameObject().activeSelf());
    // Shows the marker again first; going straight from 1 to 0 would find it already hidden and
    // prove nothing about the lower end.
    slider.SetValue(0.25f);
    slider.SetValue(0.0f);
    EXPECT_FALSE(follow.follower->gameObject().activeSelf());

    follow.follower = nullptr;  // without a marker nothing happens
    slider.SetValue(0.5f);
}

TEST_F(UiHelpersTest, NoticesShareOneCanvasAndGoAfterASecondAndAHalf) {
    PopupNoticeHelper& helper = GameObject::Create("Notices").AddComponent<PopupNoticeHelper>();
    std::vector<engine::Text*> made;
    // The helper fills in the empty label. The plain pointers in made are good only while the
    // notices live, so the texts are read before the first notice expires.
    helper.noticeTemplate = [&made](GameObject& parent) -> GameObject& {
        GameObject& notice = engine::DefaultControls::CreateUiObject("Notice", &parent);
        made.push_back(&engine::DefaultControls::CreateText("Label", &notice, ""));
        return notice;
    };
    helper.ShowAdLoading("Purchase Complete");
    Step(0.5);
    helper.ShowAdLoading("Reward Success");
    ASSERT_TRUE(helper.canvasGO);
    EXPECT_EQ(helper.canvasGO->name, "PopUpNoticeCanvas");
    EXPECT_EQ(helper.canvasGO->childCount(), 2u);
    EXPECT_EQ(made[0]->text, "Purchase Complete");
    EXPECT_EQ(made[1]->text, "Reward Success");
    auto* scaler = helper.canvasGO->GetComponent<engine::CanvasScaler>();
    ASSERT_NE(scaler, nullptr);
    EXPECT_EQ(scaler->referenceResolution, glm::vec2(1080, 1920));
    EXPECT_EQ(scaler->matchWidthOrHeight, 1.0f);

    for (int i = 0; i < 33; ++i) Step();  // 1.1 s later: the first has gone
    EXPECT_EQ(helper.canvasGO->childCount(), 1u);
    // The second notice was 1.1 s old; half a second more takes it to 1.6 s, past its 1.5 s. The
    // canvas itself stays, though empty.
    for (int i = 0; i < 15; ++i) Step();
    EXPECT_EQ(helper.canvasGO->childCount(), 0u);

    // A separate reference is needed because the helper is gone after the next Step; it turns
    // false once the canvas has been destroyed along with its helper.
    engine::Ref<GameObject> noticeCanvas = helper.canvasGO;
    GameObject::Destroy(&helper.gameObject());
    Step();
    EXPECT_FALSE(noticeCanvas);
}

// A zero leaves its axis alone; otherwise half of the canvas's 1080 is 540 and a quarter of its
// 1920 is 480. One fixed side switches the shares off for both axes, so the second case keeps its
// width of 200 instead of taking 90 % of 1080, 972.
TEST_F(UiHelpersTest, SizeAdjustmentByFixedSizeOrByShareOfTheCanvas) {
    struct Case {
        glm::vec2 widthHeight, percentage, size;
    } cases[] = {
        {{300, 0}, {0, 0}, {300, 80}},
        {{0, 120}, {90, 90}, {200, 120}},  // a fixed size wins over the share
        {{0, 0}, {50, 0}, {540, 80}},
        {{0, 0}, {0, 25}, {200, 480}},
        {{0, 0}, {0, 0}, {200, 80}},
    };
    for (const Case& c : cases) {
        GameObject& object = engine::DefaultControls::CreateUiObject("Box", &canvas->gameObject(), {200, 80});
        UISizeAdjustment& adjust = object.AddComponent<UISizeAdjustment>();
        adjust.widthHeight = c.widthHeight;
        adjust.screenPercentage = c.percentage;
        Step();
        EXPECT_EQ(engine::RectTransform::Of(object).rect().size(), c.size)
            << c.widthHeight.x << "," << c.widthHeight.y << " / " << c.percentage.x << "," << c.percentage.y;
    }
}

TEST_F(UiHelpersTest, FpsReadoutCountsHalfSecondPeriods) {
    ShowFPS& fps = GameObject::Create("Fps").AddComponent<ShowFPS>();
    for (int i = 0; i < 180; ++i) Step(1.0 / 60.0);
    EXPECT_EQ(fps.m_CurrentFps, 60);
    ASSERT_NE(fps.label(), nullptr);
    EXPECT_EQ(fps.label()->text, "60 FPS");
    EXPECT_EQ(fps.label()->fontSize, 50);
}

// A widget that has no material to draw with at all.
class BareGraphic : public engine::Graphic {
public:
    std::shared_ptr<const engine::Material> materialForRendering() const override { return nullptr; }
};

TEST_F(UiHelpersTest, OnTopCopiesEachSourceMaterialOnceAndSkipsTargetsWithout) {
    GameObject& root = engine::DefaultControls::CreateUiObject("Overlay", &canvas->gameObject());
    engine::Image& a = engine::DefaultControls::CreateImage("A", &root, {10, 10});
    engine::Image& b = engine::DefaultControls::CreateImage("B", &root, {10, 10});
    engine::Text& label = engine::DefaultControls::CreateText("Label", &root, "hi");
    // Four targets but two source materials: a and label fall back on the default, b brings its
    // own and Bare has none, hence two entries in materialMappings at the end.
    auto own = std::make_shared<engine::Material>("Glow");
    b.material = own;
    engine::DefaultControls::CreateUiObject("Bare", &root).AddComponent<BareGraphic>();
    DrawGUIOnTop& onTop = root.AddComponent<DrawGUIOnTop>();
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "DrawGUIOnTop: skipping target without material Bare.Graphic"));
    EXPECT_EQ(a.material, label.material);  // both drew with the default material: one copy
    EXPECT_NE(a.material, b.material);
    EXPECT_EQ(a.material->GetInt(engine::Material::kZTestMode), DrawGUIOnTop::Always);
    EXPECT_EQ(b.material->GetInt(engine::Material::kZTestMode), DrawGUIOnTop::Always);
    EXPECT_EQ(b.material->name, "Glow");
    EXPECT_EQ(own->GetInt(engine::Material::kZTestMode, -1), -1);  // the source is untouched
    EXPECT_EQ(onTop.materialMappings.size(), 2u);
}

TEST_F(UiHelpersTest, CutoutMaskDrawsWithAFreshNotEqualStencilEachTime) {
    CutoutMaskUI& hole = engine::DefaultControls::CreateUiObject("Hole", &canvas->gameObject()).AddComponent<CutoutMaskUI>();
    // Both results are held at once, so the second cannot land on the freed address of the first
    // and compare equal by chance.
    auto first = hole.materialForRendering();
    auto second = hole.materialForRendering();
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetInt(engine::Material::kStencilComp), 6);
    EXPECT_EQ(engine::Material::DefaultUi()->GetInt(engine::Material::kStencilComp), 8);
}

TEST_F(UiHelpersTest, ScreenshotsAreNumberedAcrossRuns) {
    engine::Preferences::SetInt("ImageIndex", 4);
    ScreenCaptureImage& tool = GameObject::Create("Capture").AddComponent<ScreenCaptureImage>();
    Step();
    EXPECT_EQ(tool.num, 4);
    engine::ScreenCapture::TakePending();
    tool.StartCoroutine(tool.TakeScreenshot());
    // The coroutine runs to its first wait inside StartCoroutine: the request is queued before any
    // Step, while the raised index waits for the frame to end.
    ASSERT_EQ(engine::ScreenCapture::pending().size(), 1u);
    EXPECT_EQ(engine::ScreenCapture::pending()[0].filename, "ScreenShot4.png");
    EXPECT_EQ(engine::Preferences::GetInt("ImageIndex"), 4);  // stored at the end of the frame
    Step();
    EXPECT_EQ(engine::Preferences::GetInt("ImageIndex"), 5);
    engine::ScreenCapture::TakePending();
}

TEST_F(UiHelpersTest, LabelFacesTheWayTheCameraLooks) {
    GameObject& cameraObject = GameObject::Create("Camera");
    cameraObject.AddComponent<engine::Camera>();
    cameraObject.transform().SetPosition({0, 10, -10});
    cameraObject.transform().LookAt({0, 0, 0});
    GameObject& label = GameObject::Create("Label");
    // With the label off the camera's axis, turning towards the camera's position would give
    // another direction than copying its forward, so the check tells the two apart.
    label.transform().SetPosition({5, 0, 3});
    label.AddComponent<UILookAt>();
    Step();
    EXPECT_NEAR(glm::distance(label.transform().forward(), cameraObject.transform().forward()), 0, 1e-4);
}

TEST_F(UiHelpersTest, PrototypeWheelSpinsOnSpaceAndPicksAPrizeAfterStopping) {
    GameObject& wheelObject = GameObject::Create("Wheel");
    WheelOfFortune& wheel = GameObject::Create("Prototype").AddComponent<WheelOfFortune>();
    engine::RandomGenerator random(5);
    wheel.random = &random;
    wheel.wheel = &wheelObject.transform();
    Step();
    EXPECT_FLOAT_EQ(wheel.totalProbability, 1.0f);
    EXPECT_FLOAT_EQ(wheel.prizeCumulativeProbabilities.back(), 1.0f);

    engine::Input::FeedKey(engine::KeyCode::Space, true);
    Step();
    engine::Input::FeedKey(engine::KeyCode::Space, false);
    EXPECT_TRUE(wheel.isSpinning);
    EXPECT_GE(wheel.spinSpeed, 300.0f);
    EXPECT_LE(wheel.spinSpeed, 500.0f);
    // 62 frames are 2.07 s: the wheel has stopped but its extra second is not over. The 31 frames
    // after that, 1.03 s, cover the second wherever the stop fell.
    for (int i = 0; i < 62; ++i) Step();
    EXPECT_FALSE(wheel.isSpinning);
    EXPECT_EQ(wheel.selectedPrize, -1);  // the prize comes a second after the wheel stops
    for (int i = 0; i < 31; ++i) Step();
    ASSERT_GE(wheel.selectedPrize, 0);
}

}  // namespace
}  // namespace game::test
