/*
 * Checks the font size picked for a label in its box, using a text measure simple enough to work
 * out by hand. Each table row is copied into a Text, FitSize tries sizes through a callback to
 * Measure, and its answer is compared with the row's number. The second test repeats this under a
 * larger text scale, which is held outside the Text objects.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/TextFitter.h"

using namespace engine;

namespace {

// A monospaced stand-in for the fonts: each character 0.6 em wide, lines 1.2 em tall; wrapped
// text breaks into as many lines as the width needs.
glm::vec2 Measure(const std::string& text, float size, float wrapWidth) {
    const float width = static_cast<float>(text.size()) * size * 0.6f;
    // A wrap width of zero or less means one unbroken line.
    if (wrapWidth <= 0.0f || width <= wrapWidth) return {width, size * 1.2f};
    // ONE TWO THREE FOUR at 33 is 18 * 33 * 0.6 = 356.4 wide, so in 240 it takes two lines, 79.2
    // tall, and fits a height of 80; at 34 the two lines need 81.6.
    const float lines = std::ceil(width / wrapWidth);
    return {wrapWidth, size * 1.2f * lines};
}

struct Case {
    const char* what;
    std::string text;
    int fontSize;
    glm::vec2 box;
    bool wrap;
    bool bestFit;
    // A plain label stops at the larger of minSize and half its font size: with 40, a minimum of
    // 10 gives 20 and one of 30 gives 30. Best fit goes down to minSize itself.
    int minSize, maxSize;
    float expected;
};

TEST(TextFitter, LabelsKeepTheirSizeWhenTheyFitAndShrinkWhenTheyDoNot) {
    // FREQUENCY at 32 is 172.8 wide and fits 176, where 33 would need 178.2. An exact fit counts:
    // OK at 50 is 60 tall in a box of 60.
    const Case cases[] = {
        {"fits: own size", "GATE", 40, {200, 60}, false, false, 10, 40, 40},
        {"too wide: largest whole size that fits", "FREQUENCY", 34, {176, 44}, false, false, 10, 40, 32},
        {"too tall for its box: shrinks by height", "MAX", 48, {300, 40}, false, false, 10, 40, 33},
        {"hopeless: stops at half its size", "A VERY LONG TITLE INDEED", 40, {100, 60}, false, false, 10, 40, 20},
        {"the minimum wins over half the size", "A VERY LONG TITLE INDEED", 40, {100, 60}, false, false, 30, 40, 30},
        {"wrapped: shrinks until the lines fit the height", "ONE TWO THREE FOUR", 40, {240, 80}, true, false, 10,
         40, 33},
        {"best fit grows to the largest that fits", "OK", 20, {200, 60}, false, true, 10, 80, 50},
        {"best fit stops at its maximum", "OK", 20, {400, 200}, false, true, 10, 60, 60},
        {"best fit shrinks to its own minimum", "A VERY LONG TITLE INDEED", 40, {100, 60}, false, true, 8, 40, 8},
    };
    for (const Case& c : cases) {
        Text text;
        text.text = c.text;
        text.fontSize = c.fontSize;
        text.horizontalOverflow = c.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
        text.resizeTextForBestFit = c.bestFit;
        text.resizeTextMinSize = c.minSize;
        text.resizeTextMaxSize = c.maxSize;
        const float size = TextFitter::FitSize(text, c.box, [&](float s, float wrapWidth) {
            return Measure(c.text, s, wrapWidth);
        });
        EXPECT_FLOAT_EQ(size, c.expected) << c.what;
    }
}

}  // namespace

// The larger-text setting scales a label's own size, its best-fit range and its floor: a label
// with room grows by the factor, a tight one still shrinks to fit but never below the larger floor.
TEST(TextFitter, TheLargerTextScaleGrowsEveryLabelAndItsFloor) {
    struct Scaled {
        const char* what;
        std::string text;
        int fontSize;
        glm::vec2 box;
        bool bestFit;
        int minSize, maxSize;
        // Floors are whole numbers: 34 * 1.25 / 2 = 21.25 becomes 22, and a best-fit minimum of 10
        // * 1.25 = 12.5 becomes 13.
        float expected, floor;
    };
    const Scaled cases[] = {
        {"room: own size times 1.25", "GATE", 40, {400, 100}, false, 10, 40, 50, 25},
        {"tight: the largest whole size that fits", "FREQUENCY", 34, {210, 60}, false, 10, 40, 38, 22},
        {"hopeless: stops at half the larger size", "A VERY LONG TITLE INDEED", 40, {100, 60}, false, 10, 40, 25, 25},
        {"best fit: its maximum grows", "OK", 20, {400, 200}, true, 10, 60, 75, 13},
        {"best fit: its minimum grows", "A VERY LONG TITLE INDEED", 40, {100, 60}, true, 8, 40, 10, 10},
    };
    TextFitter::SetTextScale(TextFitter::kLargerTextScale);
    for (const Scaled& c : cases) {
        Text text;
        text.text = c.text;
        text.fontSize = c.fontSize;
        text.horizontalOverflow = HorizontalWrapMode::Overflow;
        text.resizeTextForBestFit = c.bestFit;
        text.resizeTextMinSize = c.minSize;
        text.resizeTextMaxSize = c.maxSize;
        EXPECT_FLOAT_EQ(TextFitter::FitSize(text, c.box, [&](float s, float w) { return Measure(c.text, s, w); }),
                        c.expected)
            << c.what;
        EXPECT_FLOAT_EQ(TextFitter::MinimumSize(text), c.floor) << c.what;
    }
    // The scale would carry over into later tests. The checks above are EXPECTs, which do not
    // return early, so this reset runs even after one fails.
    TextFitter::SetTextScale(1.0f);
    Text plain;
    plain.text = "GATE";
    plain.fontSize = 40;
    EXPECT_FLOAT_EQ(TextFitter::FitSize(plain, {400, 100}, [&](float s, float w) { return Measure("GATE", s, w); }), 40);
}
