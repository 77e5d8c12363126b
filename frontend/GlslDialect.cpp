/*
 * Rewrites desktop shaders for an ES compiler: ShaderSource joins the parts and, on Emscripten
 * builds, passes them through ToEs300 to the real glShaderSource.
 */
#include "frontend/GlslDialect.h"

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#endif

namespace frontend {

std::string GlslDialect::ToEs300(std::string_view source) {
    constexpr std::string_view kDesktop = "#version 330 core";
    const std::size_t start = source.find_first_not_of(" \t\r\n");
    // Leading white space is skipped and dropped, since ES wants the version line first; a comment
    // ahead of it leaves the source unchanged.
    if (start == std::string_view::npos || source.substr(start, kDesktop.size()) != kDesktop) return std::string(source);
    std::string out = "#version 300 es\nprecision highp float;\nprecision highp int;";
    out += source.substr(start + kDesktop.size());
    return out;
}

void GlslDialect::ShaderSource(unsigned shader, int count, const char* const* strings, const int* lengths) {
    std::string joined;
    for (int i = 0; i < count; ++i) {
        if (!strings[i]) continue;
        // As in GL, a null lengths array or a negative entry means a null-terminated string.
        if (lengths && lengths[i] >= 0)
            joined.append(strings[i], static_cast<std::size_t>(lengths[i]));
        else
            joined.append(strings[i]);
    }
#ifdef __EMSCRIPTEN__
    const std::string converted = ToEs300(joined);
    const char* text = converted.c_str();
    ::glShaderSource(shader, 1, &text, nullptr);
#else
    (void)shader;
#endif
}

}  // namespace frontend
