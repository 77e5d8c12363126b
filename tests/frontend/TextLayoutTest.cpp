/*
 * Measures rich text through the painter at size 40 and compares the resulting box with whole
 * multiples of the line height. Widths are derived from an unwrapped measurement where possible,
 * so the checks depend little on the font's exact glyph widths.
 */
#include <gtest/gtest.h>

#include <imgui.h>

#include "frontend/RichText.h"
#include "frontend/TextPainter.h"
#include "frontend/UiFonts.h"

namespace {

// The fonts need an ImGui context and a baked atlas, but no window.
class TextLayout : public ::testing::Test {
public:
    void SetUp() override {
        context = ImGui::CreateContext();
        fonts.Load(*ImGui::GetIO().Fonts);
        // The atlas is built after the fonts are added, since measuring needs their glyph data.
        ASSERT_TRUE(ImGui::GetIO().Fonts->Build());
    }
    void TearDown() override { ImGui::DestroyContext(context); }

    ImVec2 Measure(const char* text, float width, bool wrap = true) {
        frontend::TextStyle style;
        style.size = 40;
        frontend::TextBlockSettings settings;
        settings.wrap = wrap;
        frontend::TextPainter painter(fonts);
        return painter.Measure(frontend::ParseRichText(text, style, true), width, settings, 1.0f);
    }

    ImGuiContext* context = nullptr;
    frontend::UiFonts fonts;
};

TEST_F(TextLayout, WrapsAtWordsAndBreaksWordsLongerThanALine) {
    const float line = 40 * frontend::TextPainter::kEmToLineHeight;
    // With wrapping off this is the text's natural width, the base for the narrower limit below.
    const ImVec2 single = Measure("one two three four five six", 0, false);
    EXPECT_FLOAT_EQ(single.y, line);

    // At 55% of the natural width one line cannot hold the text, but two can.
    const ImVec2 wrapped = Measure("one two three four five six", single.x * 0.55f);
    EXPECT_LE(wrapped.x, single.x * 0.55f);
    EXPECT_FLOAT_EQ(wrapped.y, 2 * line) << "two lines, the spaces at the break dropped";

    const ImVec2 broken = Measure("Supercalifragilisticexpialidocious", 150);
    EXPECT_LE(broken.x, 150.0f);
    EXPECT_GE(broken.y, 3 * line);

    EXPECT_FLOAT_EQ(Measure("first\nsecond\n\nfourth", 1000).y, 4 * line) << "line breaks, an empty line too";
    // The tallest run sets the line's height: 80 counts here, not the 40 of the text after it.
    EXPECT_FLOAT_EQ(Measure("<size=80>big</size> small", 1000).y, 80 * frontend::TextPainter::kEmToLineHeight);
}

}  // namespace
