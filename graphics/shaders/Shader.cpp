/*
 * Links one vertex and one fragment stage from the registered ShaderManager into a program, then
 * keeps the uniform locations so that the setters need no lookup by name. Until
 * createShaderProgram has run with a manager and a current context, the locations are -1 and the
 * setters do nothing. Built programs enter themselves in the manager's list and leave it on
 * destruction.
 */
#include "graphics/shaders/Shader.h"

#include "graphics/render/Color.h"
#include "graphics/shaders/ShaderManager.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>

ShaderManager* Shader::_manager = nullptr;

Shader::Shader() : renderType(GL_FILL) {}

Shader::~Shader() {
    // Owners may outlive the window (the renderer does); the context's end released the program already.
    if (program != 0 && GLFWWrapper::HasCurrentContext()) {
        glDeleteProgram(program);
    }
    // The manager clears this pointer when it is destroyed, so a shader that outlives it does not
    // call into a dead object.
    if (_manager != nullptr) {
        _manager->removeShaderProgram(this);
    }
}

void Shader::createShaderProgram(int vertexIndex, int fragmentIndex) {
    // An early return leaves a program built before, and its locations, untouched.
    if (_manager == nullptr || !GLFWWrapper::HasCurrentContext()) {
        return;
    }
    renderType = GL_FILL;
    if (program != 0) {
        glDeleteProgram(program); // rebuilding replaces the previous program
    }
    program = glCreateProgram();
    // The stages stay attached, so when the manager deletes them OpenGL only marks them until this
    // program goes too.
    glAttachShader(program, _manager->getVertexShader(vertexIndex).shaderValue);
    glAttachShader(program, _manager->getFragmentShader(fragmentIndex).shaderValue);
    glLinkProgram(program);
    vertexStage = vertexIndex;
    fragmentStage = fragmentIndex;
    // glUniform1i below writes to the current program, so this must come first. The caller's
    // program is no longer current afterwards.
    glUseProgram(program);
    EnableAttributes();

    // Locations hold for one linked program only, so a rebuild has to look them all up again.
    transformLocation = glGetUniformLocation(program, "transform");
    uvTransformLocation = glGetUniformLocation(program, "uvTransform");
    colorLocation = glGetUniformLocation(program, "color");
    activeLocation = glGetUniformLocation(program, "iActive");
    radiusLocation = glGetUniformLocation(program, "iCRadius");
    lightPositionLocation = glGetUniformLocation(program, "iCPosition");
    intensityLocation = glGetUniformLocation(program, "iIntensity");
    lightColorLocation = glGetUniformLocation(program, "CColor");
    widthLocation = glGetUniformLocation(program, "Width");
    heightLocation = glGetUniformLocation(program, "Height");
    switchLocation = glGetUniformLocation(program, "Switch");

    // addShaderProgram appends without checking, so removing first keeps a rebuilt shader from
    // being listed twice.
    _manager->removeShaderProgram(this);
    _manager->addShaderProgram(this);

    const GLint backbufferLocation = glGetUniformLocation(program, "backbuffer");
    if (backbufferLocation != -1) {
        // The value is a texture unit number, not a texture name. The program keeps it, so setting
        // it once is enough.
        glUniform1i(backbufferLocation, 1);
    }
}

void Shader::SetTransform(const Matrix4x4& transform) {
    if (transformLocation != -1) {
        // GL_FALSE makes OpenGL read the 16 floats column by column as they lie in memory.
        glUniformMatrix4fv(transformLocation, 1, GL_FALSE, transform.data());
    }
}

void Shader::SetTextureTransform(const Matrix4x4& uvTransform) {
    if (uvTransformLocation != -1) {
        glUniformMatrix4fv(uvTransformLocation, 1, GL_FALSE, uvTransform.data());
    }
}

void Shader::SetColor(Color color) {
    if (colorLocation != -1) {
        glUniform4f(colorLocation, color.Red(), color.Green(), color.Blue(), color.Alpha());
    }
}

// Each uniform is tested by itself, so a program that uses only some of them still receives those.
void Shader::SetLightInfo(float x, float y, float radius, float intensity, int active) {
    if (intensityLocation != -1) {
        glUniform1f(intensityLocation, intensity);
    }
    if (lightPositionLocation != -1) {
        glUniform2f(lightPositionLocation, x, y);
    }
    if (radiusLocation != -1) {
        glUniform1f(radiusLocation, radius);
    }
    if (activeLocation != -1) {
        glUniform1i(activeLocation, active);
    }
}

void Shader::SetLightColor(float red, float green, float blue) {
    if (lightColorLocation != -1) {
        glUniform3f(lightColorLocation, red, green, blue);
    }
}

void Shader::SetResolution(int width, int height) {
    if (widthLocation != -1) {
        // Sent as integers: OpenGL rejects glUniform1i on a float uniform, which would then keep
        // its old value.
        glUniform1i(widthLocation, width);
    }
    if (heightLocation != -1) {
        glUniform1i(heightLocation, height);
    }
}

void Shader::EnableAttributes() {
    // The core profile has no default vertex array: with none bound there is nothing to enable, and
    // trying would only leave an error behind.
    GLint boundVertexArray = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &boundVertexArray);
    if (boundVertexArray == 0) {
        return;
    }
    // The enabled state is stored in the vertex array, not in the program, so each vertex array
    // needs its own call.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
}
