#pragma once
// One linked program of a built-in vertex and fragment shader, with its uniform locations and typed
// setters. The setters act on the program that is current in OpenGL: make it current first
// (glUseProgram(GetShaderProgramID())). A uniform the program lacks (location -1) is skipped.

#include "graphics/math/Matrix4x4.h"

class Color;
class ShaderManager;

class Shader {
public:
    Shader();
    // Deletes the program.
    ~Shader();

    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Links vertex shader vertexIndex with fragment shader fragmentIndex of the registered manager,
    // makes the program current, looks up its uniforms and sets "backbuffer" to texture unit 1.
    // Does nothing when no manager is registered (the program stays 0).
    void createShaderProgram(int vertexIndex, int fragmentIndex);

    void SetTransform(const Matrix4x4& transform);          // "transform"
    void SetTextureTransform(const Matrix4x4& uvTransform); // "uvTransform"
    void SetColor(Color color);                             // "color"
    // Position and radius in 0-to-1 screen units; sets "iIntensity", "iCPosition", "iCRadius", "iActive".
    void SetLightInfo(float x, float y, float radius, float intensity, int active);
    void SetLightColor(float red, float green, float blue); // "CColor"
    void SetResolution(int width, int height);              // "Width", "Height": drawable size in pixels

    // The polygon mode (GL_FILL, GL_LINE) the renderer applies before drawing with this program.
    void SetRenderType(int type) { renderType = type; }
    int GetRenderType() const { return renderType; }

    // Enables vertex attribute arrays 0 and 1 of the bound vertex array.
    void EnableAttributes();

    static ShaderManager* getManger() { return _manager; }
    static void setManager(ShaderManager* manager) { _manager = manager; }

    unsigned GetShaderProgramID() const { return program; }
    // The stages the program was linked from; -1 before createShaderProgram built one.
    int GetVertexStage() const { return vertexStage; }
    int GetFragmentStage() const { return fragmentStage; }
    // Location of "Switch" (-1 when absent); the renderer sets it directly (1 selects the horizontal blur).
    int GetSwitchLocation() const { return switchLocation; }

private:
    unsigned program = 0;
    int transformLocation = -1;
    int uvTransformLocation = -1;
    int colorLocation = -1;
    int activeLocation = -1;
    int radiusLocation = -1;
    int lightPositionLocation = -1;
    int intensityLocation = -1;
    int lightColorLocation = -1;
    int widthLocation = -1;
    int heightLocation = -1;
    int renderType;
    int switchLocation = -1;
    int vertexStage = -1;
    int fragmentStage = -1;

    static ShaderManager* _manager; // the manager programs are built from; null when none exists
};
