/*
 * The order in which UiDrawList puts graphics is checked by building a scene of several canvases
 * and reading back the names of the drawn objects. Every image has a name of its own, so the list
 * of names shows the exact order. The scene is then changed and listed again, to show what drops
 * out and where a late canvas lands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiDrawList.h"

using namespace engine;

namespace {

class UiDrawListTest : public UiTest {
public:
    // A new list is built on each call, so changes made to the scene since the last call show up
    // without a Step.
    std::vector<std::string> DrawnNames() {
        UiDrawList list;
        list.Build();
        std::vector<std::string> names;
        for (const UiDrawItem& item : list.items()) names.push_back(item.graphic->gameObject().name);
        return names;
    }
};

TEST_F(UiDrawListTest, WorldBelowScreenThenSortingOrderThenHierarchy) {
    Canvas& world = DefaultControls::CreateWorldCanvas("World", nullptr, {100, 100}, 0.01f);
    world.sortingOrder = 100;
    DefaultControls::CreateImage("W", &world.gameObject(), {10, 10});

    Canvas& a = DefaultControls::CreateCanvas("A", 0);
    Image& a1 = DefaultControls::CreateImage("A1", &a.gameObject(), {10, 10});
    DefaultControls::CreateImage("A1child", &a1.gameObject(), {10, 10});
    GameObject& nestedObject = DefaultControls::CreateUiObject("Nested", &a.gameObject());
    Canvas& nested = nestedObject.AddComponent<Canvas>();
    // With its own sorting the canvas leaves A's place in the order, so N comes last at 20, after
    // B at 10.
    nested.overrideSorting = true;
    nested.sortingOrder = 20;
    DefaultControls::CreateImage("N", &nestedObject, {10, 10});
    GameObject& inlineObject = DefaultControls::CreateUiObject("Inline", &a.gameObject());
    inlineObject.AddComponent<Canvas>();  // no override: drawn with its parent canvas
    DefaultControls::CreateImage("I", &inlineObject, {10, 10});
    DefaultControls::CreateImage("A2", &a.gameObject(), {10, 10});

    DefaultControls::CreateImage("B", &DefaultControls::CreateCanvas("B", 10).gameObject(), {10, 10});
    DefaultControls::CreateImage("C", &DefaultControls::CreateCanvas("C", -5).gameObject(), {10, 10});

    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"W", "C", "A1", "A1child", "I", "A2", "B", "N"}));

    // Hidden objects and disabled graphics are not drawn; equal orders go by enabling time.
    a1.gameObject().SetActive(false);
    // Disabling the nested canvas removes N altogether; N does not fall back to canvas A.
    nested.SetEnabled(false);
    DefaultControls::CreateImage("B2", &DefaultControls::CreateCanvas("B2", 10).gameObject(), {10, 10});
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"W", "C", "I", "A2", "B", "B2"}));
}

}  // namespace
