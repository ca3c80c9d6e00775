#pragma once

#include <vector>

// A vertex array in the engine's mesh layout (x, y, u, v per vertex; attribute 0 the position,
// attribute 1 the texture coordinates; 32-bit indices), for drawing tests that do not want the
// render library. Needs a current OpenGL context for its whole life.
class TestQuad {
public:
    // The full quad from (-1, -1) to (1, 1), v = 0 at the top, as the engine's default mesh.
    TestQuad();
    // A rectangle from (left, bottom) to (right, top) with the same texture coordinates.
    TestQuad(float left, float bottom, float right, float top);
    ~TestQuad();

    TestQuad(const TestQuad&) = delete;
    TestQuad& operator=(const TestQuad&) = delete;

    // Binds the vertex array and draws its two triangles with the current program.
    void Draw() const;
    void Bind() const;

private:
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
};
