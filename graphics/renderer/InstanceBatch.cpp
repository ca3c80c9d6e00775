/*
 * Packs draw-list entries into an array of 36-float instances and draws the whole run with one
 * instanced call. The constructor links two programs and records the per-instance attributes in a
 * vertex array; the mesh's own attributes are pointed at draw time, because the mesh changes from
 * run to run. A run goes Clear, one Add per entry, then Draw, which selects a program through
 * ProgramFor, binds through the caller's state cache and uploads the instances. Without a context
 * at construction the names stay 0 and Supports answers false.
 */
#include "graphics/renderer/InstanceBatch.h"

#include "graphics/render/Mesh.h"
#include "graphics/renderer/GLStateCache.h"
#include "graphics/renderer/PrivateProgram.h"
#include "graphics/shaders/Shader.h"
#include "graphics/shaders/ShaderIndex.h"
#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <cstddef>
#include <cstring>

namespace {

// Per-instance attributes follow the mesh's two: a matrix takes four locations.
constexpr GLuint kTransformLocation = 2;
// Every matrix column has its own location: the transform holds 2 to 5, this matrix 6 to 9, the
// colour 10. The numbers must match the layout qualifiers in the shader text below.
constexpr GLuint kTextureTransformLocation = 6;
constexpr GLuint kColorLocation = 10;

// The built-in stages' own statements, with the uniforms turned into per-instance inputs; the colour
// reaches the fragment stage unchanged through a flat output.
#define VELMORA_INSTANCE_INPUTS                                                                              \
    "#version 330 core\n"                                                                                    \
    "layout(location = 0) in vec2 position;\n"                                                               \
    "layout(location = 1) in vec2 aTextCoord;\n"                                                             \
    "layout(location = 2) in mat4 transform;\n"                                                              \
    "layout(location = 6) in mat4 uvTransform;\n"                                                            \
    "layout(location = 10) in vec4 instanceColor;\n"                                                         \
    "flat out vec4 color;\n"

// clang-format off
const char* const kTextureVertex = VELMORA_INSTANCE_INPUTS
    "out vec2 textCoord;\n"
    "void main() {\n"
    "    gl_Position = transform * vec4(position, -0.5, 1.0);\n"
    "    textCoord = (uvTransform * vec4(aTextCoord, 1.0, 1.0)).xy;\n"
    "    color = instanceColor;\n"
    "}\n";

const char* const kTextureFragment =
    "#version 330 core\n"
    "out vec4 outColor;\n"
    "in vec2 textCoord;\n"
    "flat in vec4 color;\n"
    "uniform sampler2D atexture;\n"
    "void main() {\n"
    "    outColor = texture(atexture, textCoord) * color;\n"
    "}\n";

// Keeps the shared input list although it reads neither texture coordinates nor texture matrix, so
// one vertex array layout serves both programs.
const char* const kColorVertex = VELMORA_INSTANCE_INPUTS
    "void main() {\n"
    "    gl_Position = transform * vec4(position, 0.0, 1.0);\n"
    "    color = instanceColor;\n"
    "}\n";

const char* const kColorFragment =
    "#version 330 core\n"
    "out vec4 outColor;\n"
    "flat in vec4 color;\n"
    "void main() {\n"
    "    outColor = color;\n"
    "}\n";
// clang-format on

void InstanceAttribute(GLuint location, GLint floats, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment as the attribute's source, so the
    // instance buffer must be bound first. The stride is 36 floats, 144 bytes.
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(float) * 36),
                          reinterpret_cast<const void*>(offset));
    // Divisor 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
}

} // namespace

InstanceBatch::InstanceBatch() {
    if (!GLFWWrapper::HasCurrentContext()) {
        return;
    }
    textureProgram = LinkPrivateProgram(kTextureVertex, kTextureFragment, "Instanced draw");
    colorProgram = LinkPrivateProgram(kColorVertex, kColorFragment, "Instanced draw");
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(1, &instanceBuffer);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    static_assert(sizeof(Instance) == sizeof(float) * 36, "instances are packed floats");
    for (GLuint column = 0; column < 4; ++column) {
        // A column is four floats, 16 bytes. Column 2 of the texture matrix, for example, starts
        // at 64 + 2 * 16 = byte 96 of the instance and feeds location 8.
        InstanceAttribute(kTransformLocation + column, 4, offsetof(Instance, transform) + column * 16);
        InstanceAttribute(kTextureTransformLocation + column, 4,
                          offsetof(Instance, textureTransform) + column * 16);
    }
    InstanceAttribute(kColorLocation, 4, offsetof(Instance, color));
    // The mesh's two attributes are enabled here but get their buffer in PointAtMesh, which must
    // run before the first draw.
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

InstanceBatch::~InstanceBatch() {
    if (!GLFWWrapper::HasCurrentContext()) {
        return; // the context's end released them
    }
    glDeleteProgram(textureProgram);
    glDeleteProgram(colorProgram);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

unsigned InstanceBatch::ProgramFor(const Shader& shader) const {
    // Compares stage indices, not program names, so any shader built from the same pair of stages
    // matches. Other pairs give 0, and so does a matching pair whose instanced program failed to
    // link.
    const int vertex = shader.GetVertexStage();
    const int fragment = shader.GetFragmentStage();
    if (vertex == ShaderIndex::kTextureVertex && fragment == ShaderIndex::kTextureFragment) {
        return textureProgram;
    }
    if (vertex == ShaderIndex::kColorVertex && fragment == ShaderIndex::kColorFragment) {
        return colorProgram;
    }
    return 0;
}

bool InstanceBatch::Supports(const Shader& shader) const {
    return vertexArray != 0 && shader.GetShaderProgramID() != 0 && ProgramFor(shader) != 0;
}

void InstanceBatch::Add(const Matrix4x4& deviceTransform, const Matrix4x4& textureTransform,
                        const Color& color) {
    Instance& instance = instances.emplace_back();
    std::memcpy(instance.transform, deviceTransform.data(), sizeof instance.transform);
    std::memcpy(instance.textureTransform, textureTransform.data(), sizeof instance.textureTransform);
    std::memcpy(instance.color, color.get(), sizeof instance.color);
}

void InstanceBatch::PointAtMesh(const Mesh& mesh) {
    // Attribute pointers are kept in the vertex array, so they are set again only when the vertex
    // buffer's name changes. The batch's vertex array must be bound here, or the pointers would
    // land in another one.
    if (pointedVertexBuffer == mesh.GetVBO_ID_vertices()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, mesh.GetVBO_ID_vertices());
    // A mesh vertex is four floats: the position at byte 0 and the texture coordinate at byte 8,
    // 16 bytes apart.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(float) * 4), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(sizeof(float) * 4),
                          reinterpret_cast<const void*>(sizeof(float) * 2));
    pointedVertexBuffer = mesh.GetVBO_ID_vertices();
}

void InstanceBatch::Draw(const Mesh& mesh, const Shader& shader, GLStateCache& cache) {
    if (instances.empty() || !Supports(shader)) {
        return;
    }
    cache.UseProgram(ProgramFor(shader));
    // Pairs the batch's own vertex array with the mesh's index buffer. This comes before
    // PointAtMesh, which writes into the bound vertex array.
    cache.BindMesh(vertexArray, mesh.GetVBO_ID_indicies());
    PointAtMesh(mesh);
    // PointAtMesh may leave the mesh's vertex buffer bound; without this bind the upload would
    // replace the mesh's vertices.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Replaces the buffer's whole storage on each draw; ten instances take 1440 bytes. The
    // attributes refer to the buffer by name, so they need no new pointers.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)),
                 instances.data(), GL_STREAM_DRAW);
    cache.SetPolygonMode(shader.GetRenderType());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.GetIndiceCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(instances.size()));
}
