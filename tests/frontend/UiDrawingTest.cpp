/*
 * Draws small hand-built scenes in the test window and reads pixels back to see that widgets,
 * world-space canvases and effects appear where and how they should. Each test builds its objects,
 * runs frames, then turns widget fractions or world positions into screen points and samples the
 * colour there. Screen points count y upwards from the bottom. Colour checks use wide thresholds
 * rather than exact values, and the painters' counts of drawn items cover what a single pixel
 * cannot show.
 */
#include <gtest/gtest.h>

#include "FrontendTestWindow.h"
#include "engine/anim/ParticleEffect.h"
#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Resources.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

using namespace engine;

namespace {

class UiDrawing : public FrontendTestWindow {
public:
    // Sprites registered by a test sit behind static calls, so they are dropped here before the
    // window goes, or the next test could find them.
    void TearDown() override {
        Resources::Clear();
        FrontendTestWindow::TearDown();
    }

    // Hands the same image back, so creating and placing it fit in one expression.
    Image& Place(Image& image, glm::vec2 at) {
        RectTransform::Of(image.gameObject()).SetAnchoredPosition(at);
        return image;
    }

    // The screen point at a fraction of a widget's rectangle (0,0 bottom-left, 1,1 top-right).
    glm::vec2 At(GameObject& widget, float fx, float fy) const {
        // A missing rectangle is recorded as a failure and the point falls back to 0,0; an ASSERT
        // cannot be used in a function that returns a value.
        const std::optional<Rect> r = RectTransform::Of(widget).GetScreenRect();
        EXPECT_TRUE(r.has_value());
        return r ? glm::vec2(r->x + r->width * fx, r->y + r->height * fy) : glm::vec2(0.0f);
    }
};

// These take channels from 0 to 255 and leave room for shading: the button's 0.1, 0.8, 0.2 is
// about 26, 204, 51, well inside the green limits.
bool Greenish(FrontendTestWindow::Rgba p) { return p.g > 150 && p.r < 90 && p.b < 90; }
bool Reddish(FrontendTestWindow::Rgba p) { return p.r > 150 && p.g < 90 && p.b < 90; }
bool Bluish(FrontendTestWindow::Rgba p) { return p.b > 150 && p.r < 90 && p.g < 120; }

TEST_F(UiDrawing, WidgetsShowWhereTheirRectanglesAreWithTheirStates) {
    Canvas& canvas = DefaultControls::CreateCanvas("Canvas");
    GameObject* root = &canvas.gameObject();

    Button& buy = DefaultControls::CreateButton("Buy", root, "BUY", {360, 140});
    buy.GetComponent<Image>()->color = Color(0.1f, 0.8f, 0.2f);
    RectTransform::Of(buy.gameObject()).SetAnchoredPosition({-250, 500});

    Button& locked = DefaultControls::CreateButton("Locked", root, "MAX", {360, 140});
    locked.GetComponent<Image>()->color = Color(0.9f, 0.1f, 0.1f);
    locked.interactable = false;
    RectTransform::Of(locked.gameObject()).SetAnchoredPosition({250, 500});

    // The sprite's icon decides the picture, never its name: this "gem" is drawn as a coin.
    Sprite coinPicture;
    coinPicture.icon = SpriteIcon::Coin;
    // The sprite has to be registered under this path before SetSprite asks for it by the same
    // path.
    Resources::AddSprite("Sprites/icon_gem", coinPicture);
    Image& coin = Place(DefaultControls::CreateImage("Coin", root, {200, 200}), {-250, 200});
    coin.SetSprite("Sprites/icon_gem");

    Image& half = Place(DefaultControls::CreateImage("Progress", root, {400, 100}, Color(0.1f, 0.2f, 0.9f)), {250, 200});
    half.type = Image::Type::Filled;
    half.fillMethod = Image::FillMethod::Horizontal;
    half.SetFillAmount(0.5f);

    Image& pie = Place(DefaultControls::CreateImage("Timer", root, {240, 240}, Color(0.1f, 0.2f, 0.9f)), {-250, -150});
    pie.type = Image::Type::Filled;
    pie.fillMethod = Image::FillMethod::Radial360;
    pie.fillOrigin = 2;  // from the top, clockwise: a quarter fills the top-right
    pie.SetFillAmount(0.25f);

    GameObject& faded = DefaultControls::CreateUiObject("Faded", root, {300, 300});
    RectTransform::Of(faded).SetAnchoredPosition({250, -150});
    // The child image keeps its own opaque magenta, so only the group's alpha can make it vanish.
    faded.AddComponent<CanvasGroup>().alpha = 0.0f;
    DefaultControls::CreateImage("Hidden", &faded, {300, 300}, Color(1, 0, 1));

    Text& label = DefaultControls::CreateText("Label", root, "<b>Gold</b> 1.5K", 60, {500, 100});
    label.color = Color::black();
    label.alignment = TextAnchor::MiddleCenter;
    RectTransform::Of(label.gameObject()).SetAnchoredPosition({0, -500});

    Frame();
    Frame();
    Screenshot("ui_widgets");

    // 12% of a 360 wide button is about 43 units in from the left edge, which samples the face and
    // not the caption in the middle.
    EXPECT_TRUE(Greenish(Pixel(At(buy.gameObject(), 0.12f, 0.5f)))) << "the button's face";
    const Rgba lockedFace = Pixel(At(locked.gameObject(), 0.12f, 0.5f));
    EXPECT_GT(lockedFace.r, lockedFace.g) << "still reddish";
    // Ungreyed, the face's 0.9 red and 0.1 green would differ by about 204, so a gap below 100
    // means that over half of the colour is gone.
    EXPECT_LT(lockedFace.r - lockedFace.g, 100) << "but greyed: it cannot be used";

    const Rgba gold = Pixel(At(coin.gameObject(), 0.5f, 0.3f));
    EXPECT_GT(gold.r, 200);
    EXPECT_GT(gold.g, 120);
    EXPECT_LT(gold.b, 110) << "a coin is drawn for a sprite whose icon is a coin";

    // A fill of 0.5 ends at the middle, so the samples at a quarter and three quarters of the
    // width lie well to either side of the edge.
    EXPECT_TRUE(Bluish(Pixel(At(half.gameObject(), 0.25f, 0.5f)))) << "the filled half";
    EXPECT_FALSE(Bluish(Pixel(At(half.gameObject(), 0.75f, 0.5f)))) << "the empty half";
    EXPECT_TRUE(Bluish(Pixel(At(pie.gameObject(), 0.7f, 0.7f)))) << "the swept quarter";
    // The top-left and bottom-right quarters are the neighbours of the swept one; colour there
    // would mean a wrong start, direction or amount.
    EXPECT_FALSE(Bluish(Pixel(At(pie.gameObject(), 0.3f, 0.7f))));
    EXPECT_FALSE(Bluish(Pixel(At(pie.gameObject(), 0.7f, 0.3f))));

    const Rgba hidden = Pixel(At(faded, 0.5f, 0.5f));
    EXPECT_FALSE(hidden.r > 200 && hidden.b > 200 && hidden.g < 60) << "a group at alpha 0 hides its widgets";

    // Samples a grid of roughly 95 by 12 points across the label and counts the dark ones, since
    // the exact place of a letter's stroke depends on the font.
    int ink = 0;
    for (float fx = 0.05f; fx < 1.0f; fx += 0.01f)
        for (float fy = 0.2f; fy < 0.8f; fy += 0.05f) {
            const Rgba p = Pixel(At(label.gameObject(), fx, fy));
            if (p.r < 80 && p.g < 80 && p.b < 80) ++ink;
        }
    EXPECT_GT(ink, 20) << "the label's letters";

    // A button that can no longer be used turns grey at once.
    buy.interactable = false;
    // The pixels read so far belong to the earlier drawing, so the change needs a new one before
    // it can be seen.
    Draw();
    EXPECT_FALSE(Greenish(Pixel(At(buy.gameObject(), 0.12f, 0.5f)))) << "greyed once it cannot be used";
}

TEST_F(UiDrawing, WorldSpaceCanvasesAreProjectedThroughTheCamera) {
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().localPosition = {0, 6, -10};
    cam.transform().LookAt({0, 0, 4});
    Camera& camera = cam.AddComponent<Camera>();

    // A world-space canvas as a stand's progress bar: 200 × 40 units at 1 cm each.
    GameObject& anchor = GameObject::Create("Stand");
    anchor.transform().localPosition = {2, 1, 4};
    // At 0.01 a unit, 200 by 40 units become a bar 2 m wide and 0.4 m high.
    Canvas& bar = DefaultControls::CreateWorldCanvas("ProgressBar", &anchor, {200, 40}, 0.01f);
    Image& fill = DefaultControls::CreateImage("Fill", &bar.gameObject(), {200, 40}, Color(0.9f, 0.1f, 0.1f));
    Frame();
    Screenshot("ui_world_canvas");

    // The projection gives a third component besides the screen position; Pixel takes only x and
    // y.
    const glm::vec3 centre = camera.WorldToScreenPoint(fill.transform().position(), Screen::size());
    EXPECT_TRUE(Reddish(Pixel(glm::vec2(centre)))) << "drawn where the camera sees it";
    // Half the bar is 1 m, so a point 1.3 m from its centre falls 0.3 m outside the edge.
    const glm::vec3 left = camera.WorldToScreenPoint(fill.transform().position() + glm::vec3(-1.3f, 0, 0), Screen::size());
    EXPECT_FALSE(Reddish(Pixel(glm::vec2(left)))) << "and only there: 2 m wide";

    // Moving the camera moves the bar on the screen; behind the camera it is not drawn at all.
    cam.transform().localPosition = {4, 6, -10};
    // The camera keeps its rotation and only shifts from x 0 to 4, so the bar at x 2 goes from its
    // right side to its left.
    Frame();
    const glm::vec3 moved = camera.WorldToScreenPoint(fill.transform().position(), Screen::size());
    EXPECT_LT(moved.x, centre.x - 10);
    EXPECT_TRUE(Reddish(Pixel(glm::vec2(moved))));
    anchor.transform().localPosition = {2, 1, -20};
    Frame();
    // The bar is the only canvas in this test, so once its stand is at z -20, behind the camera at
    // z -10, nothing is left to count.
    EXPECT_EQ(renderer->ui().lastDrawnCount(), 0u);
}

TEST_F(UiDrawing, EffectsShowOverThePark) {
    GameObject& cam = GameObject::Create("Camera");
    cam.transform().localPosition = {0, 8, -10};
    cam.transform().LookAt({0, 0, 2});
    Camera& camera = cam.AddComponent<Camera>();
    GameObject& sun = GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50, 30, 0});
    sun.AddComponent<Light>();
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().localScale = {30, 1, 30};
    ground.AddComponent<MeshRenderer>(MeshShape::Plane, glm::vec4(0.4f, 0.7f, 0.3f, 1));
    GameObject& guest = GameObject::Create("Guest");
    guest.transform().localPosition = {0, 0.9f, 2};
    guest.transform().localScale = {0.6f, 1.8f, 0.6f};
    guest.AddComponent<MeshRenderer>(MeshShape::Capsule, glm::vec4(0.9f, 0.5f, 0.2f, 1));

    GameObject& sparkle = GameObject::Create("LevelUpEffect");
    sparkle.transform().localPosition = {-3, 1, 2};
    ParticleEffect& effect = sparkle.AddComponent<ParticleEffect>();
    effect.style = ParticleStyle::Sparkle;
    effect.burstCount = 40;
    // With no steady emission the burst is the only source of particles, and the 2 second lifetime
    // keeps it alive over the ten frames, so the count below can be exactly 40.
    effect.emissionRate = 0;
    effect.startLifetime = 2.0f;
    for (int i = 0; i < 10; ++i) Frame();
    Screenshot("effects_park");
    EXPECT_GT(renderer->scene().lastShadowCount(), 0u) << "the guest casts a shadow";
    EXPECT_EQ(renderer->particles().lastDrawnCount(), 40u);

    // The shadow darkens the ground just beside the guest's feet.
    const glm::vec3 foot = camera.WorldToScreenPoint({0.35f, 0.0f, 2.0f}, Screen::size());
    // Both points lie on the ground at the guest's depth, 0.35 m and 2 m to its side, so the
    // shadow is the main difference between them.
    const glm::vec3 open = camera.WorldToScreenPoint({2.0f, 0.0f, 2.0f}, Screen::size());
    const Rgba shade = Pixel(glm::vec2(foot)), lit = Pixel(glm::vec2(open));
    // The margin of 10 keeps a tiny difference in shading from passing as a shadow.
    EXPECT_LT(shade.g + 10, lit.g);

    // The loading screen covers everything, the UI included.
    Canvas& canvas = DefaultControls::CreateCanvas("Canvas");
    // The panel is pure red so that any of it showing through the loading screen would push the
    // red channel up at the sampled corner.
    Image& panel = DefaultControls::CreateImage("Panel", &canvas.gameObject(), {1080, 1920}, Color(1, 0, 0));
    GameObject& loading = GameObject::Create("LoadingScreen");
    SkeletonGraphic& screen = loading.AddComponent<SkeletonGraphic>(std::vector<SkeletonAnimation>{{"animation", 2.0f}});
    screen.style = SkeletonStyle::Loading;
    screen.startingAnimation = "animation";
    screen.startingLoop = true;
    Frame();
    Screenshot("effects_loading");
    EXPECT_EQ(renderer->skeletons().lastDrawnCount(), 1u);
    // Since y counts upwards, this is the top-left corner, a few pixels in; a screen that stopped
    // short of the window's edges would fail here.
    const Rgba corner = Pixel({2, static_cast<float>(height) - 3});
    EXPECT_GT(corner.b, 150) << "the loading screen's sky";
    EXPECT_LT(corner.r, 150) << "not the red panel below it";
    (void)panel;
}

}  // namespace
