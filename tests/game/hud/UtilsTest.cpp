/*
 * Checks the static helpers for money texts, random picks, shared waits and pointer tests. The
 * first three need no engine and run as plain tests. The pointer tests use a fixture with one 200
 * by 200 panel on a canvas: they feed a mouse position, step the engine so that it is taken in,
 * and then ask the helpers.
 */
#include <algorithm>
#include <optional>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/Utils.h"

namespace game::test {
namespace {

TEST(UtilsMoney, VietnameseAndUsFormats) {
    // The second field is the number of decimals. The same digits come out with dots for thousands
    // and a comma for decimals in one format, and the other way round in the other. 999.5 rounds
    // up to 1000 and so gains a separator, and a minus sign goes before the dollar sign.
    struct Case {
        double value;
        int rounded;
        const char* vietnamese;
        const char* us;
    } cases[] = {
        {1234567, 0, "1.234.567", "$1,234,567"},
        {25000, 0, "25.000", "$25,000"},
        {0.99, 2, "0,99", "$0.99"},
        {19.99, 0, "20", "$20"},
        {999.5, 0, "1.000", "$1,000"},
        {-1500, 0, "-1.500", "-$1,500"},
        {0, 0, "0", "$0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utils::FormatVietNameseMoney(c.value, c.rounded), c.vietnamese) << c.value;
        EXPECT_EQ(Utils::FormatUSMoney(c.value, c.rounded), c.us) << c.value;
    }
}

TEST(UtilsRandom, DistinctNumbersOfTheRangeInRandomOrder) {
    engine::RandomGenerator random(3);
    // Asking for as many numbers as the range holds must give each of them once. The upper bound
    // is excluded, so 0 to 3 means 0, 1 and 2. The order is random, hence the sort before
    // comparing.
    std::vector<int> all = Utils::GenerateRandomNumbers(3, 0, 3, &random);
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2}));

    std::vector<int> some = Utils::GenerateRandomNumbers(5, 10, 20, &random);
    ASSERT_EQ(some.size(), 5u);
    std::vector<int> sorted = some;
    std::sort(sorted.begin(), sorted.end());
    // In a sorted list equal numbers stand side by side, so finding no equal neighbours proves
    // that all five differ.
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    for (int n : some) EXPECT_TRUE(n >= 10 && n < 20) << n;

    EXPECT_EQ(Utils::GenerateRandomNumbers(4, 0, 2, &random).size(), 2u);  // no more than the range holds
    EXPECT_TRUE(Utils::GenerateRandomNumbers(3, 5, 5, &random).empty());

    // Two generators with the same seed give the same numbers in the same order, so the result
    // depends on nothing but the generator passed in.
    engine::RandomGenerator a(9), b(9);
    EXPECT_EQ(Utils::GenerateRandomNumbers(6, 0, 50, &a), Utils::GenerateRandomNumbers(6, 0, 50, &b));
}

TEST(UtilsWait, OneSharedWaitPerDuration) {
    const engine::WaitForSeconds& first = Utils::GetWait(0.5f);
    // Compares addresses, not durations: a second request for 0.5 has to return the very same
    // object.
    EXPECT_EQ(&first, &Utils::GetWait(0.5f));
    EXPECT_NE(&first, &Utils::GetWait(1.0f));
    EXPECT_EQ(first.seconds, 0.5f);
}

class UtilsPointerTest : public ::testing::Test {
protected:
    UtilsPointerTest() {
        engine::Screen::ResetToDefaults();
        engine.emplace();
        engine->AddSystem<engine::InputSystem>(engine::InputSystem::kOrder);
        engine->AddSystem<engine::EventSystem>(engine::EventSystem::kOrder);
        engine::Canvas& canvas = engine::DefaultControls::CreateCanvas("Canvas");
        widget = &engine::DefaultControls::CreateImage("Panel", &canvas.gameObject(), {200, 200});
        // One frame lets the systems take in the new canvas before a test points at it.
        engine->Step(1.0 / 30);
    }
    ~UtilsPointerTest() override {
        engine::Input::Reset();
        engine.reset();
    }
    // The position only counts once the engine has stepped, so both belong together.
    void PointAt(glm::vec2 at) {
        engine::Input::FeedMousePosition(at);
        engine->Step(1.0 / 30);
    }

    std::optional<engine::Engine> engine;
    engine::Image* widget = nullptr;
};

TEST_F(UtilsPointerTest, OverAnyWidgetAndOverAWidgetOfTheUiLayer) {
    // The panel sits in the middle of the canvas, so the centre of the screen is over it.
    const glm::vec2 centre = engine::Screen::size() * 0.5f;
    PointAt(centre);
    EXPECT_TRUE(Utils::IsOverUI());
    EXPECT_TRUE(Utils::IsPointerOverUIElement());
    EXPECT_FALSE(Utils::_results.empty());

    widget->gameObject().layer = 0;  // a widget moved off the "UI" layer still covers the point
    EXPECT_TRUE(Utils::IsOverUI());
    EXPECT_FALSE(Utils::IsPointerOverUIElement());

    // Close to a corner and well outside the panel, so neither check may find a widget.
    PointAt({10, 10});
    EXPECT_FALSE(Utils::IsOverUI());
    EXPECT_FALSE(Utils::IsPointerOverUIElement());
}

TEST_F(UtilsPointerTest, CanvasElementPointInItsOwnRectangle) {
    engine::RectTransform& rect = widget->rectTransform();
    const glm::vec2 local = Utils::GetWorldPositionOfCanvasElement(rect);
    EXPECT_NEAR(local.x, 0, 1e-3);  // the element's own position is its pivot, the origin
    EXPECT_NEAR(local.y, 0, 1e-3);
}

}  // namespace
}  // namespace game::test
