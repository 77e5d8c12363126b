#pragma once

#include <string>
#include <string_view>

namespace frontend {

// Shaders are written once, in desktop GLSL 3.30; an OpenGL ES 3.0 context (WebGL 2) takes
// GLSL ES 3.00, which differs in its version line and in needing a default float precision.
class GlslDialect {
public:
    // The source for an ES 3.00 compiler: "#version 330 core" becomes "#version 300 es" with high
    // float and int precision; a source without that version line is returned as it is.
    static std::string ToEs300(std::string_view source);

    // glShaderSource for ES contexts: joins the parts (as GL would) and converts them.
    static void ShaderSource(unsigned shader, int count, const char* const* strings, const int* lengths);
};

}  // namespace frontend
