/*
 * Table check of GlslDialect::ToEs300, which turns desktop GLSL source into GLSL ES 3.00 and
 * passes other source through unchanged.
 */
#include <gtest/gtest.h>

#include "frontend/GlslDialect.h"

using frontend::GlslDialect;

TEST(GlslDialect, DesktopShadersBecomeEs300AndOthersStayAsTheyAre) {
    struct Case {
        const char* source;
        const char* expected;
    };
    // The version line is replaced by three lines, since ES fragment shaders have no default float
    // precision. Whitespace ahead of it goes too, as #version must come first.
    const Case cases[] = {
        {"#version 330 core\nout vec4 c;\nvoid main() {}\n",
         "#version 300 es\nprecision highp float;\nprecision highp int;\nout vec4 c;\nvoid main() {}\n"},
        // Raw string literals often start on a new line.
        {"\n  #version 330 core\nvoid main() {}", "#version 300 es\nprecision highp float;\nprecision highp int;\nvoid main() {}"},
        {"#version 300 es\nvoid main() {}", "#version 300 es\nvoid main() {}"},
        {"void main() {}", "void main() {}"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(GlslDialect::ToEs300(c.source), c.expected) << c.source;
}
