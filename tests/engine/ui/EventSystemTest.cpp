#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

constexpr glm::vec2 kCentre{540, 960};

// A screen canvas with one button in the middle of the screen, counting its clicks.
struct ButtonScene : UiWorld {
    // Members are initialised in the order they are declared, so canvas must stay declared ahead
    // of button, which is created as its child.
    ButtonScene()
        : canvas(DefaultControls::CreateCanvas("Canvas")),
          button(DefaultControls::CreateButton("Buy", &canvas.gameObject(), "Buy")) {
        kept.push_back(button.onClick += [this] { ++clicks; });
    }
    Canvas& canvas;
    Button& button;
    int clicks = 0;
    // Holds the click connection for as long as the scene lives. The handler captures this, so a
    // scene must not be copied or moved after it is built.
    std::vector<engine::ScopedConnection> kept;
};

// Keeping the scene apart from testing::Test lets the table test below build a fresh ButtonScene
// for each case.
class EventSystemTest : public ::testing::Test, public ButtonScene {};

TEST_F(EventSystemTest, PressAndReleaseOnTheSameButtonClicksOnce) {
    TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
    // Held down, the button shows its pressed tint; the click waits for the release.
    Press(kCentre + glm::vec2(100, 0));
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(clicks, 1);
    Release(kCentre + glm::vec2(100, 0));
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(button.IsPressed());
}

// Tries both directions: pressed on the button and let go on empty canvas, then pressed on empty
// canvas and let go on the button. A click needs the same object under the press and the release.
TEST_F(EventSystemTest, PressAndReleaseOnDifferentPlacesDoNotClick) {
    Press(kCentre);
    MoveTo({100, 100});
    Release({100, 100});
    Press({100, 100});
    MoveTo(kCentre);
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
    // Sliding off and back on within the button still counts: it is the same object.
    Press(kCentre);
    MoveTo(kCentre + glm::vec2(150, 0));
    Release(kCentre + glm::vec2(150, 0));
    EXPECT_EQ(clicks, 1);
}

// A popup that goes away by itself (a prize shown, a countdown run out) leaves the player's
// finger on its way to it: for a moment the press lands on nothing rather than on the button
// that was under the popup. A popup closed by the player's own press ends that press too.
TEST_F(EventSystemTest, APressJustAfterAPopupHidesReachesNothingBelowIt) {
    Image& popup = DefaultControls::CreateImage("Popup", &canvas.gameObject(), {0, 0});
    DefaultControls::Stretch(popup.rectTransform());
    Button& close = DefaultControls::CreateButton("Close", &popup.gameObject(), "X");
    kept.push_back(close.onClick += [&] { popup.gameObject().SetActive(false); });
    Step();
    struct Case {
        const char* what;
        double after;  // s from the popup hiding by itself to the press
        int clicks;    // of the button below
    };
    for (const Case c : {Case{"at once", 0.0, 0}, Case{"a moment later", 0.3, 0}, Case{"well after", 1.0, 1}}) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        popup.gameObject().SetActive(true);
        Step();
        popup.gameObject().SetActive(false);
        for (double t = 0; t < c.after; t += kFrame) Step();
        TapAt(kCentre);
        EXPECT_EQ(clicks, c.clicks);
    }
    // Closed by a tap on its close button: the release that closed it clicks nothing else.
    clicks = 0;
    popup.gameObject().SetActive(true);
    Step();
    TapAt(kCentre);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    EXPECT_EQ(clicks, 0);
}

// Each case sets something against the button and taps the centre once: 1 means the tap reached
// the button, 0 that something above it took the tap. GoogleTest does not let TEST and TEST_F
// share a suite name, hence EventSystem here and EventSystemTest elsewhere.
TEST(EventSystem, WidgetOnTopSwallowsTheClick) {
    struct Case {
        const char* name;
        std::function<void(ButtonScene&)> arrange;
        int clicks;
    };
    const std::vector<Case> cases = {
        {"a later sibling covers it",
         [](ButtonScene& t) { DefaultControls::CreateImage("Cover", &t.canvas.gameObject(), {800, 800}); }, 0},
        {"an earlier sibling lies below it",
         [](ButtonScene& t) {
             Image& under = DefaultControls::CreateImage("Under", &t.canvas.gameObject(), {800, 800});
             // Created after the button it would lie on top; moving it to the front of the sibling
             // order puts it beneath.
             under.gameObject().SetAsFirstSibling();
         },
         1},
        {"a cover that is not a raycast target lets it through",
         [](ButtonScene& t) {
             DefaultControls::CreateImage("Cover", &t.canvas.gameObject(), {800, 800}).raycastTarget = false;
         },
         1},
        {"a transparent cover still catches the press",
         [](ButtonScene& t) {
             DefaultControls::CreateImage("Cover", &t.canvas.gameObject(), {800, 800}).color = Color::clear();
         },
         0},
        {"a canvas with a higher sorting order covers it",
         [](ButtonScene&) {
             Canvas& popup = DefaultControls::CreateCanvas("Popup", 10);
             // Being the first sibling would put the popup below, so this case passes through its
             // sorting order of 10 and not through its place in the hierarchy.
             popup.gameObject().SetAsFirstSibling();
             DefaultControls::CreateImage("Cover", &popup.gameObject(), {800, 800});
         },
         0},
        {"a canvas with a lower sorting order lies below it",
         [](ButtonScene& t) {
             // The other canvas is created later, so 5 against 1 has to outweigh the order of
             // creation.
             t.canvas.sortingOrder = 5;
             DefaultControls::CreateImage("Cover", &DefaultControls::CreateCanvas("Back", 1).gameObject(), {800, 800});
         },
         1},
        {"a canvas without a raycaster is only drawn",
         [](ButtonScene&) {
             Canvas& notice = DefaultControls::CreateCanvas("Notice", 10);
             notice.gameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
             DefaultControls::CreateImage("Cover", &notice.gameObject(), {800, 800});
         },
         1},
        {"a world-space canvas never covers a screen canvas",
         [](ButtonScene& t) {
             Canvas& world = DefaultControls::CreateWorldCanvas("World", nullptr, {2000, 3000}, 1.0f);
             world.sortingOrder = 100;
             DefaultControls::CreateImage("Cover", &world.gameObject(), {2000, 3000});
             // The ray sends pixel (x, y) to world (x, y). The panel reaches 1000 to each side and
             // 1500 up and down from the origin, so the tap at (540, 960) does pass through it,
             // and the button still wins against a sorting order of 100.
             t.events->eventCamera.screenPointToRay = [](glm::vec2 p, glm::vec3& o, glm::vec3& d) {
                 o = {p.x, p.y, -10};
                 d = {0, 0, 1};
                 return true;
             };
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene per case, because arrange changes sorting orders, siblings and the event
        // camera, and none of that may carry over to the next case.
        ButtonScene t;
        c.arrange(t);
        t.TapAt(kCentre);
        EXPECT_EQ(t.clicks, c.clicks);
    }
}

TEST_F(EventSystemTest, TouchMarginWidensWhereASlimButtonTakesTouches) {
    // The button is 120 tall around the centre; a touch 90 above it lands only with a margin.
    const glm::vec2 above = kCentre + glm::vec2(0, 90);
    TapAt(above);
    EXPECT_EQ(clicks, 0);
    // The button's top edge is 60 above the centre. With 40 more the touchable edge is at 100, so
    // the touch at 90 lands and the one at 110 misses.
    button.GetComponent<Image>()->touchMargin = glm::vec4(0, 40, 0, 40);
    TapAt(above);
    EXPECT_EQ(clicks, 1);
    TapAt(kCentre + glm::vec2(0, 110));  // past the margin
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, ButtonThatCannotBeUsedDoesNotClick) {
    button.interactable = false;
    TapAt(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.currentSelectionState(), Selectable::SelectionState::Disabled);

    // The look: the frontend draws the disabled tint over the button's colour.
    UiDrawList list;
    list.Build();
    // Points into the items of the list, so it is good only until the list is built again or
    // destroyed.
    const UiDrawItem* drawn = nullptr;
    for (const UiDrawItem& item : list.items())
        if (item.graphic == button.targetGraphic.get()) drawn = &item;
    // An ASSERT, because the next check dereferences the pointer.
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->color, button.colors.disabledColor);

    button.interactable = true;
    TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

// The steps build on each other: the canvas group stays non-interactable to the end, and the later
// clicks count because the button's own group ignores it.
TEST_F(EventSystemTest, CanvasGroups) {
    CanvasGroup& group = canvas.gameObject().AddComponent<CanvasGroup>();
    group.interactable = false;
    TapAt(kCentre);
    EXPECT_EQ(clicks, 0);
    // The button's own interactable flag was not changed; IsInteractable() takes the groups above
    // it into account too.
    EXPECT_FALSE(button.IsInteractable());

    // A group that ignores its parents decides alone.
    CanvasGroup& own = button.gameObject().AddComponent<CanvasGroup>();
    own.ignoreParentGroups = true;
    TapAt(kCentre);
    EXPECT_EQ(clicks, 1);

    // A cover whose group lets touches through does not block the button below it.
    Image& cover = DefaultControls::CreateImage("Cover", &canvas.gameObject(), {800, 800});
    TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
    CanvasGroup& coverGroup = cover.gameObject().AddComponent<CanvasGroup>();
    coverGroup.blocksRaycasts = false;
    coverGroup.alpha = 0.5f;
    group.alpha = 0.5f;
    TapAt(kCentre);
    EXPECT_EQ(clicks, 2);

    UiDrawList list;
    list.Build();
    ASSERT_FALSE(list.items().empty());
    // The cover is the last sibling, so it is drawn last. Its alpha is the product of its own
    // group and the canvas group, 0.5 x 0.5 = 0.25, and blocksRaycasts = false shows up in the
    // item as not raycastable.
    EXPECT_EQ(list.items().back().graphic, &cover);
    EXPECT_FLOAT_EQ(list.items().back().color.a, 0.25f);
    EXPECT_FALSE(list.items().back().raycastable);
}

TEST_F(EventSystemTest, PointerOverUi) {
    EXPECT_TRUE(events->IsPointerOverUIElement(kCentre));
    EXPECT_TRUE(events->IsPointerOverGameObject(kCentre));
    EXPECT_FALSE(events->IsPointerOverGameObject({50, 50}));

    // A widget on another layer is over the pointer, but not a "UI" element.
    Image& plain = DefaultControls::CreateImage("Plain", &canvas.gameObject(), {100, 100});
    RectTransform::Of(plain.gameObject()).SetAnchoredPosition({-440, -860});  // centred on (100, 100)
    // The layer is what separates the two queries: on layer 0 the image still counts as a game
    // object under the pointer.
    plain.gameObject().layer = 0;
    EXPECT_TRUE(events->IsPointerOverGameObject({100, 100}));
    EXPECT_FALSE(events->IsPointerOverUIElement({100, 100}));

    // Without a position, the mouse (or the first finger) is asked about.
    Input::FeedMousePosition(kCentre);
    EXPECT_TRUE(events->IsPointerOverUIElement());
    // Hiding the button takes effect at once, without a Step(), and leaves nothing under the
    // centre.
    button.gameObject().SetActive(false);
    EXPECT_FALSE(events->IsPointerOverUIElement());
}

// Tap() takes a plain name or a path through the parents, and returns true when the tap landed on
// the named widget.
TEST_F(EventSystemTest, TapByName) {
    EXPECT_TRUE(events->Tap("Buy"));
    EXPECT_TRUE(events->Tap("Canvas/Buy"));
    EXPECT_EQ(clicks, 2);

    // Must exist before the failing tap, so that the warning is captured.
    LogCapture log;
    EXPECT_FALSE(events->Tap("Sell"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "EventSystem.Tap: no active widget named \"Sell\""));
    // A widget called Buy exists, but not under a parent called Other, so the path as a whole
    // fails.
    EXPECT_FALSE(events->Tap("Other/Buy"));

    // Covered, the tap lands on the cover, as a finger would.
    DefaultControls::CreateImage("Cover", &canvas.gameObject(), {800, 800});
    EXPECT_FALSE(events->Tap("Buy"));
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ClickHandlersMayChangeTheWidgetsSafely) {
    // The handler hides and destroys what was pressed, and taps again from inside the click.
    Button& other = DefaultControls::CreateButton("Other", &canvas.gameObject(), "Other");
    // Centred at y = 1360, clear of the pressed button around y = 960, so that the nested tap
    // reaches the other button.
    RectTransform::Of(other.gameObject()).SetAnchoredPosition({0, 400});
    int otherClicks = 0;
    engine::ScopedConnection otherClickConnection = other.onClick += [&] { ++otherClicks; };
    // This runs in the middle of the release made by TapAt, so the event system is entered a
    // second time before the first click is finished, and comes back to a pressed button that is
    // already hidden and handed to Destroy().
    engine::ScopedConnection tapOtherConnection = button.onClick += [&] {
        events->Tap("Other");
        button.gameObject().SetActive(false);
        GameObject::Destroy(&button.gameObject());
    };
    TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 1);
    // From here on the test reads counters only, as the button reference must not be used after
    // the destruction.
    TapAt(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanceledTouchAndVanishedFingerNeverClick) {
    Press(kCentre);
    Input::FeedTouchCanceled(kFinger);
    Step();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsPressed());

    Press(kCentre);
    Input::Reset();  // the device lost every finger without telling
    // No end or cancel was reported for the finger, so this step has to notice that it is missing,
    // drop its pointer and clear the pressed state without clicking.
    Step();
    EXPECT_EQ(events->GetPointer(kFinger), nullptr);
    EXPECT_FALSE(button.IsPressed());
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, MousePointerWhenNotAFinger) {
    // With this off the mouse is not turned into a finger, so the click has to come through the
    // mouse's own pointer.
    Input::SetMouseActsAsTouch(false);
    Input::FeedMousePosition(kCentre);
    Input::FeedMouseButton(0, true);
    // Button down and button up get a step each, so that the press is seen before the release.
    Step();
    Input::FeedMouseButton(0, false);
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, WorldSpaceButtonsNeedTheCamera) {
    // A 2 m x 1 m panel at the origin, seen by a camera looking along +z, 100 pixels per metre.
    Canvas& world = DefaultControls::CreateWorldCanvas("Reward", nullptr, {200, 100}, 0.01f);
    Button& reward = DefaultControls::CreateButton("Collect", &world.gameObject(), "", {200, 100});
    int collected = 0;
    engine::ScopedConnection onClickConnection = reward.onClick += [&] { ++collected; };
    button.gameObject().SetActive(false);
    const glm::vec2 onPanel(50, 25);  // world (0.5, 0.25)

    // No ray function has been supplied yet, so a screen position cannot be turned into a hit on
    // the panel.
    TapAt(onPanel);
    EXPECT_EQ(collected, 0);

    events->eventCamera.screenPointToRay = [](glm::vec2 p, glm::vec3& o, glm::vec3& d) {
        o = {p.x / 100.0f, p.y / 100.0f, -10.0f};
        d = {0, 0, 1};
        return true;
    };
    // The inverse of the ray above: world (0.5, 0.25) gives pixel (50, 25). Keep the two in
    // agreement, because a tap by name starts from a widget and needs its pixel.
    events->eventCamera.worldToScreenPoint = [](glm::vec3 w, glm::vec2& s) {
        s = glm::vec2(w) * 100.0f;
        return true;
    };
    TapAt(onPanel);
    EXPECT_EQ(collected, 1);
    EXPECT_TRUE(events->Tap("Collect"));
    EXPECT_EQ(collected, 2);

    // Seen from behind it is not hit.
    world.transform().SetLocalEulerAngles({0, 180, 0});
    // Half a turn about y leaves the panel covering the same area, so the ray still passes through
    // it; the side it faces is what rules out the hit.
    TapAt(onPanel);
    EXPECT_EQ(collected, 2);
}

}  // namespace
