/*
 * Generates the built-in shapes and uploads geometry into a vertex array with two buffers.
 * Constructors and copies all end in bindBuffers, which records the counts, creates the OpenGL
 * objects if they are still absent, then uploads and sets the layout. Copying reads the source's
 * buffers back from OpenGL, since no geometry is kept in main memory.
 */
#include "graphics/render/Mesh.h"

#include "graphics/window/GLFWWrapper.h"

#include <GL/glew.h>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {
constexpr int kFloatsPerVertex = 4;
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// Each row of four floats is one vertex; the two triangles share the edge between vertices 1 and
// 2.
constexpr std::array<float, 16> kQuadVertices = {-1, -1, 0, 1, 1, -1, 1, 1, -1, 1, 0, 0, 1, 1, 1, 0};
constexpr std::array<unsigned, 6> kQuadIndices = {0, 1, 2, 2, 3, 1};

constexpr std::array<float, 12> kTriangleVertices = {-1, -1, 0, 1, 1, -1, 0, 0, 0, 0.732f, 1, 1};
constexpr std::array<unsigned, 3> kTriangleIndices = {0, 1, 2};

constexpr int kCircleSegments = 360;
constexpr float kCirclePi = 3.1415925f;

struct Geometry {
    std::vector<float> vertices;
    std::vector<unsigned> indices;
};

// Builds a triangle fan: vertex 0 is the centre and vertices 1 to 360 form the rim, giving 361
// vertices and 1080 indices. Texture u runs from 0 at the centre to 1 at the rim, while v stays 1.
Geometry MakeCircle() {
    Geometry g;
    g.vertices.reserve((kCircleSegments + 1) * kFloatsPerVertex);
    g.vertices.insert(g.vertices.end(), {0.0f, 0.0f, 0.0f, 1.0f});
    for (int i = 1; i <= kCircleSegments; ++i) {
        // One degree per step: i = 90 gives half of pi, the point (0, 1).
        const float a = static_cast<float>(i) / 180.0f * kCirclePi;
        g.vertices.insert(g.vertices.end(), {std::cos(a), std::sin(a), 1.0f, 1.0f});
    }
    g.indices.reserve(kCircleSegments * 3);
    for (unsigned k = 1; k < kCircleSegments; ++k) {
        g.indices.insert(g.indices.end(), {0u, k, k + 1});
    }
    // The last triangle joins rim vertex 360 back to 1; the loop's k + 1 would point past the end.
    g.indices.insert(g.indices.end(), {0u, static_cast<unsigned>(kCircleSegments), 1u});
    return g;
}

// Needs the vertex array and the vertex buffer bound, because glVertexAttribPointer records the
// buffer bound to GL_ARRAY_BUFFER at the call.
void SetVertexLayout() {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, kStride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, kStride,
                          reinterpret_cast<const void*>(static_cast<std::uintptr_t>(2 * sizeof(float))));
}

// Returns count elements, all zero when there is no buffer to read. The count must not be
// negative, which the clamping in bindBuffers ensures for stored counts.
template <typename T> std::vector<T> ReadBuffer(unsigned buffer, int count) {
    std::vector<T> data(static_cast<std::size_t>(count));
    if (buffer == 0 || count <= 0) {
        return data;
    }
    // The copy-read target leaves the array-buffer binding and the bound vertex array's index
    // buffer untouched.
    glBindBuffer(GL_COPY_READ_BUFFER, buffer);
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data());
    glBindBuffer(GL_COPY_READ_BUFFER, 0);
    return data;
}
} // namespace

Mesh::Mesh() {
    CreateWith(kQuadVertices.data(), 16, kQuadIndices.data(), 6);
}

Mesh::Mesh(float) {
    CreateWith(kTriangleVertices.data(), 12, kTriangleIndices.data(), 3);
}

Mesh::Mesh(char) {
    const Geometry circle = MakeCircle();
    CreateWith(circle.vertices.data(), static_cast<int>(circle.vertices.size()), circle.indices.data(),
               static_cast<int>(circle.indices.size()));
}

Mesh::Mesh(const Mesh& other) {
    CreateObjects();
    CopyGeometryFrom(other);
}

Mesh& Mesh::operator=(const Mesh& other) {
    // Self-assignment would only read the geometry back and upload it again.
    if (this != &other) {
        CopyGeometryFrom(other);
    }
    return *this;
}

Mesh::~Mesh() {
    // Once the context is gone its objects went with it.
    if (vao == 0 || !GLFWWrapper::HasCurrentContext()) {
        return;
    }
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vao);
}

void Mesh::bindBuffers(const float* vertices, int floatCount, const unsigned* indices, int indexTotal) {
    assert(floatCount >= 0 && indexTotal >= 0 && "Mesh::bindBuffers: negative element count");
    assert((vertices != nullptr || floatCount == 0) && (indices != nullptr || indexTotal == 0) &&
           "Mesh::bindBuffers: missing data for a non-empty buffer");
    // Counts are stored before the context check, so a mesh without OpenGL objects still reports
    // them.
    vertexCount = floatCount < 0 ? 0 : floatCount;
    indexCount = indexTotal < 0 ? 0 : indexTotal;
    // A mesh built without a context gets its objects here, at the first call made with one.
    if (vao == 0) {
        CreateObjects();
        if (vao == 0) {
            return;
        }
    }
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(float)), vertices,
                 GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state, so it must happen while that
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(unsigned)), indices,
                 GL_STATIC_DRAW);
    SetVertexLayout();
    glBindVertexArray(0);
}

void Mesh::CreateObjects() {
    if (!GLFWWrapper::HasCurrentContext()) {
        return;
    }
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
}

void Mesh::CreateWith(const float* vertices, int floatCount, const unsigned* indices, int indexTotal) {
    CreateObjects();
    bindBuffers(vertices, floatCount, indices, indexTotal);
    // Without a vertex array nothing was uploaded, so there is no OpenGL call to check.
    if (vao != 0) {
        GLFWWrapper::glErrorCheck("Binding Mesh Buffers");
    }
}

void Mesh::CopyGeometryFrom(const Mesh& other) {
    const std::vector<float> vertices = ReadBuffer<float>(other.vertexBuffer, other.vertexCount);
    const std::vector<unsigned> indices = ReadBuffer<unsigned>(other.indexBuffer, other.indexCount);
    bindBuffers(vertices.data(), other.vertexCount, indices.data(), other.indexCount);
}
