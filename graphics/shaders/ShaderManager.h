#pragma once
// Compiles every built-in vertex and fragment shader once (needs a current OpenGL context) and hands
// them out by index to the Shader programs that link them. The first manager constructed registers
// itself as Shader's manager until it is destroyed.

#include "graphics/shaders/ShaderInfo.h"

#include <vector>

class Shader;

class ShaderManager {
public:
    ShaderManager();
    // Deletes the compiled shaders; the programs built from them belong to their owners.
    ~ShaderManager();

    ShaderManager(const ShaderManager&) = delete;
    ShaderManager& operator=(const ShaderManager&) = delete;

    // Indices as named in ShaderIndex.h. An invalid index is a programmer error; it asserts, and in
    // release builds yields an empty ShaderInfo (shader name 0).
    ShaderInfo getVertexShader(int index) const;
    ShaderInfo getFragmentShader(int index) const;
    int GetVertexShaderCount() const { return static_cast<int>(vertexShaders.size()); }
    int GetFragmentShaderCount() const { return static_cast<int>(fragmentShaders.size()); }

    // Records a program built through this manager (not owned).
    void addShaderProgram(Shader* program);
    // Forgets a program; its destructor calls this.
    void removeShaderProgram(Shader* program);
    const std::vector<Shader*>& GetShaderPrograms() const { return programs; }

private:
    // Compiles one stage; the driver's log, when there is one, goes to the standard error stream.
    ShaderInfo CompileShader(unsigned type, const char* const* source, const char* name);

    std::vector<ShaderInfo> vertexShaders;   // by index
    std::vector<ShaderInfo> fragmentShaders; // by index
    std::vector<Shader*> programs;           // every program built through this manager; not owned
};
