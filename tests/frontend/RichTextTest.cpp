/*
 * ParseRichText is checked by turning its spans back into a short string and comparing that with a
 * table. Tags may nest, and an unclosed one lasts to the end of the text. Unknown tags, bad values
 * and stray closing tags stay visible as text, as does all markup when rich is false.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/RichText.h"

using frontend::ParseRichText;
using frontend::TextSpan;
using frontend::TextStyle;

namespace {

// A span written as its text and a style code: b bold, i italic, s<size>, r for a red colour.
std::string Describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const TextSpan& s : spans) {
        out += "[" + s.text + "|";
        if (s.style.bold) out += "b";
        if (s.style.italic) out += "i";
        // 40 is the base size used below, so only a span whose size was changed by a tag shows an
        // s code.
        if (s.style.size != 40.0f) out.append("s").append(std::to_string(static_cast<int>(s.style.size)));
        if (s.style.colour.r == 1.0f && s.style.colour.g == 0.0f) out += "r";
        out += "]";
    }
    return out;
}

TEST(RichText, TagsStyleTheTextAndAnythingElseStaysText) {
    TextStyle base;
    base.size = 40;
    base.colour = engine::Color(0.2f, 0.2f, 0.2f, 0.5f);
    struct Case {
        const char* text;
        bool rich;
        const char* expected;
    };
    const Case cases[] = {
        {"12.5K", true, "[12.5K|]"},
        {"<b>Gold</b> 1.5K", true, "[Gold|b][ 1.5K|]"},
        {"<color=#FF0000>-5</color>!", true, "[-5|r][!|]"},
        {"<color=red>x</color>", true, "[x|r]"},
        {"<size=20>small</size>big", true, "[small|s20][big|]"},
        {"<b><i>both</i>bold</b>", true, "[both|bi][bold|b]"},
        {"<b>open", true, "[open|b]"},
        {"a < b > c", true, "[a < b > c|]"},
        {"<foo>x</foo>", true, "[<foo>x</foo>|]"},
        {"<size=big>x</size>", true, "[<size=big>x</size>|]"},
        {"</b>x", true, "[</b>x|]"},
        {"<b>x</b>", false, "[<b>x</b>|]"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseRichText(c.text, base, c.rich)), c.expected) << c.text;

    // A colour tag keeps the label's own fade.
    const auto faded = ParseRichText("<color=#00FF0080>x</color>", base, true);
    // The check must stop the test here, since the next line reads the first span.
    ASSERT_EQ(faded.size(), 1u);
    // The two alphas multiply: hex 80 is 128, so 0.5 × 128 / 255 is about 0.251.
    EXPECT_NEAR(faded[0].style.colour.a, 0.5f * 128.0f / 255.0f, 1e-4f);
}

}  // namespace
