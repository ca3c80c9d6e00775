/*
 * Uploads four vertices and six indices once, and records the buffers and attribute layout in a
 * vertex array, so drawing only has to bind that one object.
 */
#include "tests/support/TestQuad.h"

#include <GL/glew.h>

TestQuad::TestQuad() : TestQuad(-1.0f, -1.0f, 1.0f, 1.0f) {}

TestQuad::TestQuad(float left, float bottom, float right, float top) {
    const float vertices[] = {left, bottom, 0, 1, right, bottom, 1, 1, left, top, 0, 0, right, top, 1, 0};
    // Vertices 0 to 3 are bottom left, bottom right, top left and top right. The triangles share
    // the edge from 1 to 2.
    const unsigned indices[] = {0, 1, 2, 2, 3, 1};
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer);
    // The vertex array remembers this binding, so it must be bound first and Draw need not bind
    // the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    // Texture coordinates start 8 bytes into each 16-byte vertex, after x and y.
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glBindVertexArray(0);
}

TestQuad::~TestQuad() {
    glDeleteBuffers(1, &indexBuffer);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

void TestQuad::Bind() const {
    glBindVertexArray(vertexArray);
}

void TestQuad::Draw() const {
    Bind();
    glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
}
