/*
 * Compiles the table of built-in stages once, in the constructor, into one list per stage type;
 * the position in a list is the index Shader::createShaderProgram takes. A context must be current
 * at that moment, or both lists stay empty. The manager registers itself with Shader and withdraws
 * on destruction. The program list holds borrowed pointers, which shaders add and remove
 * themselves.
 */
#include "graphics/shaders/ShaderManager.h"

#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/shaders/ShaderSources.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <algorithm>
#include <cassert>
#include <iostream>
#include <string>

namespace {

ShaderInfo ShaderAt(const std::vector<ShaderInfo>& shaders, int index) {
    const bool inRange = index >= 0 && index < static_cast<int>(shaders.size());
    assert(inRange && "shader index out of range");
    // Where NDEBUG removes the assert, a bad index still gives an empty record with shader name 0
    // instead of reading past the list.
    return inRange ? shaders[static_cast<std::size_t>(index)] : ShaderInfo{};
}

void DeleteFromBack(std::vector<ShaderInfo>& shaders, bool contextAlive) {
    for (auto it = shaders.rbegin(); it != shaders.rend(); ++it) {
        // OpenGL cannot be called without a context, but the list is emptied either way.
        if (contextAlive) {
            glDeleteShader(it->shaderValue);
        }
    }
    shaders.clear();
}

// The built-in stages in compile order; a stage's index is its place among the stages of its type.
struct BuiltInShader {
    GLenum type;
    // Address of the source pointer, because glShaderSource expects an array of strings; here it
    // is an array of one.
    const char* const* source;
    const char* name;
};
// Order matters: "Texture_Fragment_Shader" is the fourth row but the second fragment stage, so its
// index is 1. A row inserted before it would shift that index and the later ones of its type.
constexpr BuiltInShader kBuiltInShaders[] = {
    {GL_VERTEX_SHADER, &vertexSource, "Color_Vertex_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentSource, "Color_Fragment_Shader"},
    {GL_VERTEX_SHADER, &vertexTextureSource, "Texture_Vertex_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentTextureSource, "Texture_Fragment_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentLightSource, "Light_Fragment_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentLightSpriteSource, "Light_Sprite_Fragment_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentLightMap, "Fragment_Light_Map_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentBlurLightMap, "Fragment_Blur_Map_Shader"},
    {GL_FRAGMENT_SHADER, &fragmentBlendBlurSource, "Fragment_Blur_Map_Shader"},
};

constexpr int CountStages(GLenum type) {
    int count = 0;
    for (const BuiltInShader& shader : kBuiltInShaders) {
        count += shader.type == type ? 1 : 0;
    }
    return count;
}
// These checks compare counts only, 2 vertex and 7 fragment stages. Swapping two rows of one type
// still builds, so ShaderIndex must be changed along with the table.
static_assert(CountStages(GL_VERTEX_SHADER) == ShaderIndex::kVertexStages,
              "ShaderIndex names every vertex stage");
static_assert(CountStages(GL_FRAGMENT_SHADER) == ShaderIndex::kFragmentStages,
              "ShaderIndex names every fragment stage");

} // namespace

ShaderManager::ShaderManager() {
    if (!GLFWWrapper::HasCurrentContext()) {
        std::cerr << "ShaderManager: no current OpenGL context; no shader is compiled" << std::endl;
    } else {
        for (const BuiltInShader& shader : kBuiltInShaders) {
            std::vector<ShaderInfo>& list = shader.type == GL_VERTEX_SHADER ? vertexShaders : fragmentShaders;
            list.push_back(CompileShader(shader.type, shader.source, shader.name));
        }
    }
    // The first manager stays registered; a second one alive beside it compiles its own stages,
    // but shaders go on linking from the first.
    if (Shader::getManger() == nullptr) {
        Shader::setManager(this);
    }
}

ShaderManager::~ShaderManager() {
    const bool contextAlive = GLFWWrapper::HasCurrentContext();
    DeleteFromBack(vertexShaders, contextAlive);
    DeleteFromBack(fragmentShaders, contextAlive);
    // Only its own registration is withdrawn, so destroying a second manager does not cut shaders
    // off from the first.
    if (Shader::getManger() == this) {
        Shader::setManager(nullptr);
    }
    programs.clear();
}

ShaderInfo ShaderManager::getVertexShader(int index) const {
    return ShaderAt(vertexShaders, index);
}

ShaderInfo ShaderManager::getFragmentShader(int index) const {
    return ShaderAt(fragmentShaders, index);
}

void ShaderManager::addShaderProgram(Shader* program) {
    programs.push_back(program);
}

void ShaderManager::removeShaderProgram(Shader* program) {
    // Does nothing for a pointer that is not listed, so a shader may call this before its first
    // registration and again when destroyed.
    std::erase(programs, program);
}

ShaderInfo ShaderManager::CompileShader(unsigned type, const char* const* source, const char* name) {
    const GLuint shader = glCreateShader(type);
    // The null length array means the source ends at its terminating zero.
    glShaderSource(shader, 1, source, nullptr);
    glCompileShader(shader);
    GLint logLength = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
    if (logLength > 0) {
        std::string log(static_cast<std::size_t>(logLength), '\0');
        glGetShaderInfoLog(shader, logLength, nullptr, log.data());
        // The reported length counts the terminating zero: a log "ab" gives 3, and this cuts the
        // string back to 2.
        log.resize(std::char_traits<char>::length(log.c_str()));
        std::cerr << log << std::endl;
    }
    // Returned whatever the log says, so the stages after it keep their indices.
    return ShaderInfo{shader, name, type};
}
