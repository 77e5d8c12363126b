/*
 * Checks the layout arithmetic of RectTransform and CanvasScaler against numbers worked out by
 * hand. Anchors, pivot, size delta and anchored position give a rectangle in canvas units, with
 * the origin at the bottom left and y pointing up; the scale factor of the canvas then turns it
 * into screen pixels. Rectangles are computed for the current screen or for a size passed in, and
 * the tests cover both, along with later changes of resolution, parent size, scale and rotation. A
 * world-space canvas goes through its own transform instead and has no screen rectangle.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {

// Compares with a tolerance of a thousandth, since scaling leaves rounding errors. A failure is
// reported at a line in this helper, so loops add a SCOPED_TRACE to tell which case it was.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3f);
    EXPECT_NEAR(r.y, y, 1e-3f);
    EXPECT_NEAR(r.width, w, 1e-3f);
    EXPECT_NEAR(r.height, h, 1e-3f);
}

class RectTransformTest : public UiTest {
public:
    // These cases are about matching the height; the screen canvases of the game keep the
    // whole reference area visible instead (checked by the layout audit on a narrow phone).
    RectTransformTest() : canvas(DefaultControls::CreateCanvas("Canvas")) {
        canvas.gameObject().GetComponent<CanvasScaler>()->screenMatchMode =
            CanvasScaler::ScreenMatchMode::MatchWidthOrHeight;
    }
    // Without a parent the widget goes directly under the canvas. It starts as 100 x 100 at the
    // centre of its parent, and the tests set what differs from that.
    RectTransform& Widget(const char* name, GameObject* parent = nullptr) {
        return RectTransform::Of(DefaultControls::CreateUiObject(name, parent ? parent : &canvas.gameObject()));
    }
    Canvas& canvas;
};

// With the height matched, scale is height / 1920 and the canvas width is screen width / scale.
// For 1080 x 2400 that is 2400 / 1920 = 1.25 and 1080 / 1.25 = 864, while the canvas height stays
// 1920.
TEST_F(RectTransformTest, CanvasScalerMatchesHeight) {
    struct Case {
        int width, height;
        float scale;
        float canvasWidth;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f, 1080}, {540, 960, 0.5f, 1080}, {1080, 2400, 1.25f, 864}, {1200, 1920, 1.0f, 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        const glm::vec2 screen(c.width, c.height);
        EXPECT_NEAR(canvas.ScaleFactorFor(screen), c.scale, 1e-5f);
        EXPECT_NEAR(canvas.RootSizeFor(screen).x, c.canvasWidth, 1e-3f);
        EXPECT_NEAR(canvas.RootSizeFor(screen).y, 1920.0f, 1e-3f);
    }
    // Matching the width instead, or keeping the whole reference area visible.
    CanvasScaler& scaler = *canvas.gameObject().GetComponent<CanvasScaler>();
    scaler.matchWidthOrHeight = 0.0f;
    // Only the width counts now: 540 / 1080 = 0.5, although the height alone would give 1.
    EXPECT_NEAR(scaler.ScaleFactorFor({540, 1920}), 0.5f, 1e-5f);
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFactorFor({2160, 960}), 1.0f, 1e-5f);  // 2x and 0.5x meet at 1x
    scaler.screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // Expand takes the smaller of the two ratios, 2160 / 1080 = 2 and 960 / 1920 = 0.5, so that
    // the whole reference area fits.
    EXPECT_NEAR(scaler.ScaleFactorFor({2160, 960}), 0.5f, 1e-5f);
    scaler.referenceResolution = {0, 0};
    // A zero reference size cannot be divided by; the scale falls back to 1.
    EXPECT_EQ(scaler.ScaleFactorFor({2160, 960}), 1.0f);
}

TEST_F(RectTransformTest, RectanglesWithAnchorsAtSeveralScreenSizes) {
    // Centred, 200 x 100.
    RectTransform& centred = Widget("centred");
    centred.SetSizeDelta({200, 100});
    // Top-left corner, 20 in and 30 down.
    RectTransform& topLeft = Widget("topLeft");
    topLeft.SetAnchors({0, 1}, {0, 1});
    topLeft.SetPivot({0, 1});
    topLeft.SetSizeDelta({300, 80});
    topLeft.SetAnchoredPosition({20, -30});
    // A bar along the bottom with 20 margins, 50 up.
    RectTransform& bottomBar = Widget("bottomBar");
    bottomBar.SetAnchors({0, 0}, {1, 0});
    bottomBar.SetPivot({0.5f, 0});
    // Across stretched anchors the size delta is added to the anchored span, so -40 makes the bar
    // 40 narrower than the canvas, 20 on each side.
    bottomBar.SetSizeDelta({-40, 120});
    bottomBar.SetAnchoredPosition({0, 50});
    // Inside the bar, pinned to its right end.
    RectTransform& badge = Widget("badge", &bottomBar.gameObject());
    badge.SetAnchors({1, 0.5f}, {1, 0.5f});
    badge.SetPivot({1, 0.5f});
    badge.SetSizeDelta({60, 60});
    badge.SetAnchoredPosition({-10, 0});

    struct Case {
        int width, height;
        float scale, canvasWidth;
    };
    const Case screens[] = {{1080, 1920, 1.0f, 1080}, {540, 960, 0.5f, 1080}, {1080, 2400, 1.25f, 864}};
    for (const Case& s : screens) {
        SCOPED_TRACE(testing::Message() << s.width << "x" << s.height);
        const glm::vec2 screen(s.width, s.height);
        const float w = s.canvasWidth;
        struct Expect {
            RectTransform* rt;
            Rect canvasRect;
        };
        // Worked out for a canvas 1920 tall. The top-left widget starts at 1920 - 30 - 80 = 1810.
        // The badge is centred on the bar at 50 + 60 = 110, so its bottom is at 110 - 30 = 80; its
        // right edge is 10 inside the bar, which ends at w - 20.
        const Expect expected[] = {
            {&centred, {w / 2 - 100, 910, 200, 100}},
            {&topLeft, {20, 1810, 300, 80}},
            {&bottomBar, {20, 50, w - 40, 120}},
            {&badge, {w - 20 - 10 - 60, 80, 60, 60}},
        };
        for (const Expect& e : expected) {
            SCOPED_TRACE(e.rt->gameObject().name);
            ExpectRect(e.rt->GetCanvasRect(screen), e.canvasRect.x, e.canvasRect.y, e.canvasRect.width,
                       e.canvasRect.height);
            // An optional, because a widget on a world-space canvas has no screen rectangle; hence
            // the ASSERT before it is read.
            std::optional<Rect> pixels = e.rt->GetScreenRect(screen);
            ASSERT_TRUE(pixels.has_value());
            ExpectRect(*pixels, e.canvasRect.x * s.scale, e.canvasRect.y * s.scale, e.canvasRect.width * s.scale,
                       e.canvasRect.height * s.scale);
        }
    }
    // Asking about other screens changed nothing.
    EXPECT_EQ(topLeft.anchoredPosition(), glm::vec2(20, -30));
    // The last size asked about was 1080 x 2400, yet without an argument the answer is again for
    // the current canvas, 1080 wide.
    ExpectRect(badge.GetCanvasRect(), 1080 - 90, 80, 60, 60);
}

TEST_F(RectTransformTest, ResizingKeepsAnchoredPositions) {
    RectTransform& corner = Widget("corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({100, 100});
    // The pivot is at the middle of the 100 x 100 widget, so 50 in and 50 down makes it touch the
    // corner exactly.
    corner.SetAnchoredPosition({-50, -50});
    ExpectRect(corner.GetCanvasRect(), 1080 - 100, 1920 - 100, 100, 100);

    Screen::SetResolution(1080, 2400);  // canvas 864 wide
    EXPECT_EQ(corner.anchoredPosition(), glm::vec2(-50, -50));
    ExpectRect(corner.GetCanvasRect(), 864 - 100, 1920 - 100, 100, 100);
    // Canvas units times 1.25: x is 764 x 1.25 = 955, y is 1820 x 1.25 = 2275, and the side is
    // 125.
    ExpectRect(*corner.GetScreenRect(), (864 - 100) * 1.25f, 1820 * 1.25f, 125, 125);

    // A parent growing moves its anchored children with it.
    RectTransform& panel = Widget("panel");
    panel.SetSizeDelta({400, 400});
    RectTransform& close = Widget("close", &panel.gameObject());
    close.SetAnchors({1, 1}, {1, 1});
    close.SetSizeDelta({40, 40});
    close.SetAnchoredPosition({-20, -20});
    panel.SetSizeDelta({600, 400});
    EXPECT_EQ(close.anchoredPosition(), glm::vec2(-20, -20));
    // The panel is centred on (432, 960). Its right edge moved from 632 to 732, so the child now
    // starts at 732 - 40 = 692; the height did not change, so y stays 1160 - 40 = 1120.
    ExpectRect(close.GetCanvasRect(), 432 + 300 - 40, 960 + 200 - 40, 40, 40);
}

TEST_F(RectTransformTest, TransformAndAnchoredPositionStayInStep) {
    RectTransform& bottomLeft = Widget("panel");
    bottomLeft.SetAnchors({0, 0}, {0, 0});
    bottomLeft.SetPivot({0, 0});
    bottomLeft.SetSizeDelta({400, 200});
    bottomLeft.SetAnchoredPosition({100, 100});
    // A new child of a parent whose pivot is its corner still starts at its anchors (the centre).
    RectTransform& child = Widget("child", &bottomLeft.gameObject());
    EXPECT_EQ(child.anchoredPosition(), glm::vec2(0, 0));
    // The panel covers (100, 100) to (500, 300), so its centre is (300, 200) and a 100 x 100 child
    // starts at (250, 150).
    ExpectRect(child.GetCanvasRect(), 100 + 200 - 50, 100 + 100 - 50, 100, 100);

    // World positions of a screen canvas are screen pixels: moving there moves the widget.
    Screen::SetResolution(540, 960);
    child.transform().SetPosition({100, 100, 0});  // pixel (100, 100) is canvas (200, 200)
    // Anchored positions count from the anchor point, here the panel's centre at (300, 200), so
    // canvas (200, 200) becomes (-100, 0).
    EXPECT_NEAR(child.anchoredPosition().x, 200 - 300, 1e-3f);
    EXPECT_NEAR(child.anchoredPosition().y, 200 - 200, 1e-3f);

    // Scale and rotation turn the rectangle about its pivot.
    child.SetAnchoredPosition({0, 0});
    child.SetSizeDelta({200, 100});
    child.transform().localScale = glm::vec3(0.5f);
    // Half of 200 x 100 is 100 x 50, still centred on (300, 200).
    ExpectRect(child.GetCanvasRect(), 300 - 50, 200 - 25, 100, 50);
    // Scale goes back to 1 first, so that the next check shows the rotation alone: a quarter turn
    // swaps width and height, giving 100 x 200.
    child.transform().localScale = glm::vec3(1.0f);
    child.transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(child.GetCanvasRect(), 300 - 50, 200 - 100, 100, 200);
}

TEST_F(RectTransformTest, WorldSpaceCanvasCorners) {
    Canvas& world = DefaultControls::CreateWorldCanvas("Bubble", nullptr, {200, 100}, 0.01f);
    world.transform().localPosition = {1, 2, 3};
    RectTransform& label = Widget("label", &world.gameObject());
    label.SetSizeDelta({100, 50});
    label.SetAnchoredPosition({50, 0});
    glm::vec3 corners[4];
    label.GetWorldCorners(corners);
    // The label covers x 0 to 100 and y -25 to 25 about the canvas centre. Times 0.01 and moved by
    // (1, 2, 3), that is x 1 to 2 and y 1.75 to 2.25. Corner 0 is the bottom left and corner 2 the
    // top right.
    EXPECT_NEAR(corners[0].x, 1.0f, 1e-5f);
    EXPECT_NEAR(corners[0].y, 1.75f, 1e-5f);
    EXPECT_NEAR(corners[2].x, 2.0f, 1e-5f);
    EXPECT_NEAR(corners[2].y, 2.25f, 1e-5f);
    EXPECT_NEAR(corners[2].z, 3.0f, 1e-5f);
    EXPECT_FALSE(label.GetScreenRect().has_value());
    // Canvas rectangles count from the bottom-left corner in canvas units, so neither the 0.01
    // scale nor the world position enters: x = 100 + 50 - 50 and y = 50 - 25.
    ExpectRect(label.GetCanvasRect(), 100, 25, 100, 50);
}

}  // namespace
