/*
 * Checks the geometry that Mesh uploads by reading it back from OpenGL rather than trusting the
 * object's own fields. The fixture supplies the context, and two helpers turn a mesh's buffers
 * into vectors that the tests compare with literal values. Counts are in array elements, so a
 * vertex of two position and two texture floats adds 4 to the vertex count. The later tests
 * replace, copy and assign meshes and read the buffers again to see which object owns what.
 */
#include "graphics/render/Mesh.h"

#include "tests/support/GLTestContext.h"

#include <GL/glew.h>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
class MeshTest : public GLTestContext {};

// Needs a current context. The copy-read target is used because binding to it leaves the vertex
// array state alone, so a readback cannot disturb the mesh it inspects.
std::vector<float> ReadVertices(const Mesh& mesh) {
    std::vector<float> data(static_cast<std::size_t>(mesh.GetVertexCount()));
    glBindBuffer(GL_COPY_READ_BUFFER, mesh.GetVBO_ID_vertices());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(float)),
                       data.data());
    return data;
}

// The element buffer binding belongs to the bound vertex array, so reading through
// GL_ELEMENT_ARRAY_BUFFER could alter that array; the copy-read target cannot.
std::vector<unsigned> ReadIndices(const Mesh& mesh) {
    std::vector<unsigned> data(static_cast<std::size_t>(mesh.GetIndiceCount()));
    glBindBuffer(GL_COPY_READ_BUFFER, mesh.GetVBO_ID_indicies());
    glGetBufferSubData(GL_COPY_READ_BUFFER, 0, static_cast<GLsizeiptr>(data.size() * sizeof(unsigned)),
                       data.data());
    return data;
}

TEST_F(MeshTest, BuiltInShapesHaveTheirCountsAndLayout) {
    struct Case {
        const char* name;
        std::unique_ptr<Mesh> mesh;
        int vertexCount;
        int indexCount;
    };
    // The vertex counts are floats: 4 corners x 4 = 16, 3 x 4 = 12, and 361 circle points x 4 =
    // 1444. The circle's 1080 indices are 360 triangles x 3.
    Case table[] = {
        {"quad", std::make_unique<Mesh>(), 16, 6},
        {"triangle", std::make_unique<Mesh>(0.0f), 12, 3},
        {"circle", std::make_unique<Mesh>('c'), 1444, 1080},
    };
    for (const Case& c : table) {
        EXPECT_EQ(c.mesh->GetVertexCount(), c.vertexCount) << c.name;
        EXPECT_EQ(c.mesh->GetIndiceCount(), c.indexCount) << c.name;
        EXPECT_EQ(ReadVertices(*c.mesh).size(), static_cast<std::size_t>(c.vertexCount)) << c.name;
        // Attribute queries answer for the bound vertex array, so each mesh's array must be bound
        // before the loop below.
        glBindVertexArray(c.mesh->GetVAO_ID());
        for (GLuint attribute : {0u, 1u}) {
            GLint enabled = 0;
            GLint size = 0;
            GLint stride = 0;
            glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_SIZE, &size);
            glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &stride);
            EXPECT_EQ(enabled, GL_TRUE) << c.name << " attribute " << attribute;
            EXPECT_EQ(size, 2) << c.name;
            // Bytes from one vertex to the next: 4 floats x 4 bytes.
            EXPECT_EQ(stride, 16) << c.name;
        }
        glBindVertexArray(0);
    }
    // OpenGL keeps an error flag until it is read, so one check here also covers the readbacks and
    // queries in the loop.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshTest, QuadTopEdgeHasTextureRowZero) {
    const Mesh quad;
    const std::vector<float> v = ReadVertices(quad);
    // Vertex 2 is the top-left corner (-1, 1) with (u, v) = (0, 0).
    EXPECT_EQ(std::vector<float>(v.begin() + 8, v.begin() + 12), (std::vector<float>{-1, 1, 0, 0}));
    EXPECT_EQ(ReadIndices(quad), (std::vector<unsigned>{0, 1, 2, 2, 3, 1}));
}

TEST_F(MeshTest, CircleRimAndClosingTriangle) {
    const Mesh circle('x');
    const std::vector<float> v = ReadVertices(circle);
    // Point 90 lies a quarter turn round: (0, 1).
    EXPECT_NEAR(v[90 * 4], 0.0f, 1e-5f);
    EXPECT_NEAR(v[90 * 4 + 1], 1.0f, 1e-5f);
    const std::vector<unsigned> i = ReadIndices(circle);
    EXPECT_EQ(std::vector<unsigned>(i.begin(), i.begin() + 3), (std::vector<unsigned>{0, 1, 2}));
    // The triangles fan out from point 0 over rim points 1 to 360; the last one returns to point
    // 1, which closes the circle without a duplicate rim point.
    EXPECT_EQ(std::vector<unsigned>(i.end() - 3, i.end()), (std::vector<unsigned>{0, 360, 1}));
}

TEST_F(MeshTest, BindBuffersReplacesTheGeometry) {
    Mesh mesh;
    const float vertices[] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 0, 1, 1, 1, 1, 1, 2, 2, 0, 0};
    const unsigned indices[] = {0, 1, 2, 1, 3, 2, 2, 3, 4};
    // Both lengths are element counts, not bytes: 20 floats make 5 vertices and 9 indices make 3
    // triangles.
    mesh.bindBuffers(vertices, 20, indices, 9);
    EXPECT_EQ(mesh.GetVertexCount(), 20);
    EXPECT_EQ(mesh.GetIndiceCount(), 9);
    EXPECT_EQ(ReadVertices(mesh), std::vector<float>(std::begin(vertices), std::end(vertices)));
    EXPECT_EQ(ReadIndices(mesh), std::vector<unsigned>(std::begin(indices), std::end(indices)));
}

TEST_F(MeshTest, CopiesOwnTheirBuffers) {
    auto triangle = std::make_unique<Mesh>(1.0f);
    const std::vector<float> expected = ReadVertices(*triangle);
    Mesh copy(*triangle);
    Mesh assigned;
    assigned = *triangle;
    // The source goes before the copies are read, so a copy that merely shared its buffer names
    // would fail below.
    triangle.reset();
    for (const Mesh* m : {&copy, &assigned}) {
        EXPECT_EQ(m->GetIndiceCount(), 3);
        EXPECT_EQ(ReadVertices(*m), expected);
        EXPECT_EQ(glIsVertexArray(m->GetVAO_ID()), GL_TRUE);
    }
    EXPECT_NE(copy.GetVAO_ID(), assigned.GetVAO_ID());
}
} // namespace
