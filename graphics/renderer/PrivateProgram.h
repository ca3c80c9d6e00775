#pragma once
// A program the renderer builds for itself, outside the shader manager's table (the glow passes, the
// instanced draws): both stages compiled and linked, failures written to standard error under `label`.

#include <GL/glew.h>

// The linked program, or 0 when a stage does not compile or the program does not link.
GLuint LinkPrivateProgram(const char* vertexSource, const char* fragmentSource, const char* label);
