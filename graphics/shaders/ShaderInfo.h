#pragma once

// One compiled shader stage, as the shader manager hands it out.
struct ShaderInfo {
    unsigned shaderValue = 0;         // OpenGL shader name
    const char* shaderName = nullptr; // one of the built-in names, e.g. "Texture_Vertex_Shader"
    unsigned shaderType = 0;          // GL_VERTEX_SHADER or GL_FRAGMENT_SHADER
};
