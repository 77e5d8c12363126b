/*
 * Builds GL programs from source text: Link compiles both stages through Compile, then joins them.
 * A current GL context is needed, the caller owns the id returned, and a failure deletes whatever
 * was created before giving 0.
 */
#include "frontend/ShaderProgram.h"

#include <string>

#include "engine/core/Log.h"
#include "frontend/GlHeaders.h"

namespace frontend {

unsigned ShaderProgram::Compile(unsigned kind, const char* source, const char* what) {
    unsigned shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    int ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Longer messages are cut to fit, still null-terminated.
        char log[1024];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::Log::Error(std::string(what) + " did not compile: " + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

unsigned ShaderProgram::Link(const char* vertexSource, const char* fragmentSource, const char* what) {
    const unsigned vs = Compile(GL_VERTEX_SHADER, vertexSource, what);
    // Compiled even if the vertex stage failed, so one run logs the errors of both.
    const unsigned fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, what);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return 0;
    }
    unsigned program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    int linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        engine::Log::Error(std::string(what) + " did not link");
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace frontend
