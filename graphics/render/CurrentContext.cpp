/*
 * Checks for a context first, then for two GLEW function pointers, null until loaded.
 */
#include "CurrentContext.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

bool detail::HasCurrentGLContext() {
    return glfwGetCurrentContext() != nullptr && glGenVertexArrays != nullptr && glGenBuffers != nullptr;
}
