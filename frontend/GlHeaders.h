#pragma once

// Core OpenGL 3.3 entry points straight from the system's libGL; we keep to the subset that
// OpenGL ES 3.0 also has, so a phone or browser build stays possible.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>
