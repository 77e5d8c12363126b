#pragma once

#ifdef __EMSCRIPTEN__
// WebGL 2 is OpenGL ES 3.0; the renderer keeps to that subset, and its shaders, written for
// desktop GLSL 3.30, are turned into GLSL ES 3.00 as they are handed over.
#include <GLES3/gl3.h>

#include "frontend/GlslDialect.h"
#define glShaderSource frontend::GlslDialect::ShaderSource
#else
// Core OpenGL 3.3 entry points straight from the system's libGL; we keep to the subset that
// OpenGL ES 3.0 also has, so a phone or browser build stays possible.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
#endif
