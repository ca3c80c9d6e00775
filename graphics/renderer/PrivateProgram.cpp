/*
 * Compiles a vertex and a fragment stage and links them into a program, with 0 standing for
 * failure at every step. CompileStage logs and deletes a stage that fails, and LinkPrivateProgram
 * links only when both stages exist.
 */
#include "graphics/renderer/PrivateProgram.h"

#include <iostream>

namespace {

GLuint CompileStage(GLenum type, const char* source, const char* label) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::cerr << label << " shader failed to compile: " << log << std::endl;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

GLuint LinkPrivateProgram(const char* vertexSource, const char* fragmentSource, const char* label) {
    // Both stages are compiled before either is checked, so one run reports the errors of both.
    const GLuint vertex = CompileStage(GL_VERTEX_SHADER, vertexSource, label);
    const GLuint fragment = CompileStage(GL_FRAGMENT_SHADER, fragmentSource, label);
    GLuint program = 0;
    if (vertex != 0 && fragment != 0) {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE) {
            std::cerr << label << " program failed to link" << std::endl;
            glDeleteProgram(program);
            program = 0;
        }
    }
    // OpenGL ignores a delete of name 0, and a stage still attached lives on until its program is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}
