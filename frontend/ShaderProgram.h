#pragma once

namespace frontend {

// Compiling and linking GLSL programs (desktop GLSL 3.30 sources; the browser build converts
// them as they are handed over). Failures are logged with `what` and give 0.
class ShaderProgram {
public:
    static unsigned Compile(unsigned kind, const char* source, const char* what);
    // A linked program of the two sources, or 0.
    static unsigned Link(const char* vertexSource, const char* fragmentSource, const char* what);
};

}  // namespace frontend
