#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/input/Input.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

constexpr glm::vec2 kCentre{540, 960};

class ControlsTest : public UiTest {
public:
    ControlsTest() : canvas(DefaultControls::CreateCanvas("Canvas")) {}
    Canvas& canvas;
};

// A 600-wide slider centred on the screen runs from x = 240 to x = 840.
TEST_F(ControlsTest, SliderFollowsPressAndDrag) {
    Slider& slider = DefaultControls::CreateSlider("Volume", &canvas.gameObject(), {600, 60});
    std::vector<float> changes;
    engine::ScopedConnection onValueChangedConnection = slider.onValueChanged +=
        [&](float v) { changes.push_back(v); };

    Press({390, 960});  // a quarter along: the value jumps there at the press
    EXPECT_NEAR(slider.value(), 0.25f, 1e-4f);
    MoveTo({600, 970});  // no drag threshold for sliders
    EXPECT_NEAR(slider.value(), 0.6f, 1e-4f);
    MoveTo({2000, 960});  // past the end
    EXPECT_EQ(slider.value(), 1.0f);
    Release({2000, 960});
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1], 0.6f, 1e-4f);

    // The fill spans to the value; the handle sits on it.
    EXPECT_EQ(slider.fillRect->anchorMax(), glm::vec2(1, 1));
    slider.SetValue(0.5f);
    EXPECT_EQ(slider.fillRect->anchorMax(), glm::vec2(0.5f, 1));
    EXPECT_EQ(slider.handleRect->anchorMin().x, 0.5f);

    // Grabbing the handle off its centre does not make the value jump.
    Press({560, 960});
    EXPECT_EQ(slider.value(), 0.5f);
    MoveTo({620, 960});
    EXPECT_NEAR(slider.value(), 0.6f, 1e-4f);
    Release({620, 960});
}

// A progress bar filling a little every frame is placed once a pixel, not every frame; the
// value itself is exact, every change is announced, and the ends are placed exactly.
TEST_F(ControlsTest, ProgressBarMovesItsFillOncePerPixel) {
    Slider& bar = DefaultControls::CreateSlider("Bar", &canvas.gameObject(), {600, 60});
    bar.interactable = false;
    const float range = bar.fillRect->parentRectTransform()->rect().width;
    ASSERT_GT(range, 100.0f);
    const float pixel = 1.0f / (range * canvas.ScaleFactorFor(Screen::size()));
    int changes = 0;
    engine::ScopedConnection onValueChangedConnection = bar.onValueChanged += [&](float) { ++changes; };
    bar.SetValue(0.5f);
    EXPECT_EQ(bar.fillRect->anchorMax().x, 0.5f);
    bar.SetValue(0.5f + 0.2f * pixel);  // a fifth of a pixel: the fill stays
    EXPECT_EQ(bar.fillRect->anchorMax().x, 0.5f);
    EXPECT_EQ(bar.value(), 0.5f + 0.2f * pixel);
    bar.SetValue(0.5f + 0.4f * pixel);
    EXPECT_EQ(bar.fillRect->anchorMax().x, 0.5f);
    bar.SetValue(0.5f + 0.6f * pixel);  // past half a pixel since it was placed: it moves
    EXPECT_EQ(bar.fillRect->anchorMax().x, 0.5f + 0.6f * pixel);
    EXPECT_EQ(bar.handleRect->anchorMin().x, 0.5f + 0.6f * pixel);
    EXPECT_EQ(changes, 4);
    bar.SetValue(1.0f - 0.1f * pixel);
    bar.SetValue(1.0f);
    EXPECT_EQ(bar.fillRect->anchorMax().x, 1.0f);
    bar.SetValue(0.1f * pixel);
    bar.SetValue(0.0f);
    EXPECT_EQ(bar.fillRect->anchorMax().x, 0.0f);
    bar.SetValue(0.3f);  // a jump moves it at once
    EXPECT_EQ(bar.fillRect->anchorMax().x, 0.3f);
}

// A bar filled a little every frame that nobody draws or reads is placed when it is read: by the
// draw list (drawing and touches), by a read of the fill or the handle, or by a child of the fill.
TEST_F(ControlsTest, ProgressBarNobodyReadsIsPlacedWhenRead) {
    struct Case {
        const char* reader;
        float value;
    };
    const Case cases[] = {{"draw list", 0.25f}, {"fill anchors", 0.5f}, {"handle anchors", 0.75f},
                          {"child of the fill", 0.4f}, {"full", 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        Slider& bar = DefaultControls::CreateSlider(c.reader, &canvas.gameObject(), {600, 60});
        bar.interactable = false;
        GameObject& mark = GameObject::Create("mark", &bar.fillRect->gameObject());
        RectTransform& markRect = RectTransform::Of(mark);
        markRect.SetAnchors({0, 0}, {1, 1});
        markRect.SetSizeDelta({0, 0});
        const float range = bar.fillRect->parentRectTransform()->rect().width;
        for (int frame = 1; frame <= 90; ++frame) bar.SetValue(c.value * static_cast<float>(frame) / 90.0f);
        const std::string reader = c.reader;
        if (reader == "draw list") {
            UiDrawList list;
            list.Build();
            bool found = false;
            for (const UiDrawItem& item : list.items()) {
                if (&item.graphic->gameObject() != &bar.fillRect->gameObject()) continue;
                found = true;
                EXPECT_NEAR(item.corners[2].x - item.corners[1].x,
                            c.value * range * canvas.ScaleFactorFor(Screen::size()), 0.01f);
            }
            EXPECT_TRUE(found);
        } else if (reader == "handle anchors") {
            EXPECT_EQ(bar.handleRect->anchorMin().x, c.value);
        } else if (reader == "child of the fill") {
            EXPECT_NEAR(markRect.rect().width, c.value * range, 1e-3f);
        } else {
            EXPECT_EQ(bar.fillRect->anchorMax().x, c.value);
        }
    }
}

TEST_F(ControlsTest, SliderRangeWholeNumbersAndLocking) {
    Slider& slider = DefaultControls::CreateSlider("Level", &canvas.gameObject(), {600, 60});
    slider.SetMaxValue(10);
    slider.SetWholeNumbers(true);
    Press({400, 960});  // 0.2666 of the way: 2.67 -> 3
    EXPECT_EQ(slider.value(), 3.0f);
    Release({400, 960});

    slider.SetValue(7.4f);
    EXPECT_EQ(slider.value(), 7.0f);
    slider.SetMaxValue(5);
    EXPECT_EQ(slider.value(), 5.0f);
    slider.SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(slider.value(), 5.0f);

    // A progress bar: not interactable, presses leave it alone.
    slider.interactable = false;
    TapAt({300, 960});
    EXPECT_EQ(slider.value(), 5.0f);

    // A filled image as the fill shows the value by its fill amount.
    Image& fill = *slider.fillRect->gameObject().GetComponent<Image>();
    fill.type = Image::Type::Filled;
    slider.SetValueWithoutNotify(1);
    EXPECT_NEAR(fill.fillAmount(), 0.2f, 1e-5f);
}

TEST_F(ControlsTest, ToggleFlipsOnTap) {
    Toggle& toggle = DefaultControls::CreateToggle("Music", &canvas.gameObject(), "Music");
    std::vector<bool> changes;
    engine::ScopedConnection onValueChangedConnection = toggle.onValueChanged +=
        [&](bool on) { changes.push_back(on); };
    ASSERT_TRUE(toggle.isOn());

    TapAt({400, 960});  // on the check box at the left
    EXPECT_FALSE(toggle.isOn());
    EXPECT_EQ(toggle.graphic->rendererAlpha, 0.0f);
    TapAt({600, 960});  // on the label: still the toggle
    EXPECT_TRUE(toggle.isOn());
    EXPECT_EQ(toggle.graphic->rendererAlpha, 1.0f);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle.SetIsOnWithoutNotify(false);
    toggle.SetIsOn(false);
    EXPECT_EQ(changes.size(), 2u);
    toggle.interactable = false;
    TapAt({400, 960});
    EXPECT_FALSE(toggle.isOn());
}

// A 400 x 600 view centred on the screen (x 340..740, y 660..1260) over 400 x 1500 of content.
class ScrollTest : public ControlsTest {
public:
    ScrollTest() : scroll(DefaultControls::CreateScrollView("Shop", &canvas.gameObject(), {400, 600}, {400, 1500})) {
        scroll.horizontal = false;
        scroll.movementType = ScrollRect::MovementType::Clamped;
        scroll.inertia = false;
        item = &DefaultControls::CreateButton("Item", &scroll.content->gameObject(), "Item", {300, 100});
        RectTransform& r = RectTransform::Of(item->gameObject());
        r.SetAnchors({0.5f, 1}, {0.5f, 1});
        r.SetAnchoredPosition({0, -100});  // centred 100 below the top of the content
        kept = item->onClick += [this] { ++clicks; };
        Step();
    }
    ScrollRect& scroll;
    Button* item = nullptr;
    int clicks = 0;
    engine::ScopedConnection kept;
};

TEST_F(ScrollTest, DraggingScrollsAndCancelsTheButtonPress) {
    const glm::vec2 onItem(540, 1160);
    std::vector<glm::vec2> changes;
    engine::ScopedConnection onValueChangedConnection = scroll.onValueChanged +=
        [&](glm::vec2 p) { changes.push_back(p); };
    Step();
    EXPECT_TRUE(changes.empty());  // nothing moved yet
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 1.0f);  // at the top
    TapAt(onItem);
    EXPECT_EQ(clicks, 1);

    Drag(onItem, onItem + glm::vec2(0, 300));
    EXPECT_EQ(clicks, 1);  // the drag took the press over
    EXPECT_FALSE(item->IsPressed());
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 300, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1.0f - 300.0f / 900.0f, 1e-4f);
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back().y, 1.0f - 300.0f / 900.0f, 1e-4f);
    // The item now sits above the view (y 1410..1510): clipped away, it cannot be tapped there.
    TapAt({540, 1460});
    EXPECT_EQ(clicks, 1);

    // Clamped at the bottom end of the content.
    Drag({540, 700}, {540, 1900});
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 900, 1e-3f);
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 0.0f, 1e-4f);

    scroll.SetVerticalNormalizedPosition(1.0f);
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 0, 1e-3f);
    TapAt(onItem);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ScrollTest, TheWheelScrollsTheViewUnderThePointerAndStopsAtTheEnds) {
    scroll.movementType = ScrollRect::MovementType::Elastic;  // a wheel never pulls past an end
    auto wheel = [&](glm::vec2 at, float steps) {
        Input::FeedMousePosition(at);
        Input::FeedMouseWheel({0, steps});
        Step();
    };
    wheel({540, 900}, 1);  // up, at the top already
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 0, 1e-3f);
    wheel({540, 900}, -2);  // two steps down show what lies below
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 2 * scroll.scrollSensitivity, 1e-3f);
    wheel({100, 900}, -2);  // beside the view: it stays
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 2 * scroll.scrollSensitivity, 1e-3f);
    wheel({540, 900}, -20);
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 900, 1e-3f);
    wheel({540, 900}, 1);
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 900 - scroll.scrollSensitivity, 1e-3f);
}

TEST_F(ScrollTest, ElasticContentSpringsBackAndInertiaGlides) {
    scroll.movementType = ScrollRect::MovementType::Elastic;
    Press({540, 900});
    MoveTo({540, 850});
    MoveTo({540, 800});  // pulled 100 down past the top: the rubber band gives less
    const float pulled = scroll.content->anchoredPosition().y;
    EXPECT_LT(pulled, 0.0f);
    EXPECT_GT(pulled, -100.0f);
    Release({540, 800});
    for (int i = 0; i < 30; ++i) Step();
    EXPECT_NEAR(scroll.content->anchoredPosition().y, 0.0f, 1.0f);

    scroll.inertia = true;
    Press({540, 700});
    for (int i = 1; i <= 5; ++i) MoveTo({540, 700 + 40.0f * i});
    Release({540, 900});
    const float released = scroll.content->anchoredPosition().y;
    EXPECT_GT(scroll.velocity().y, 0.0f);
    Step();
    EXPECT_GT(scroll.content->anchoredPosition().y, released);
}

}  // namespace
