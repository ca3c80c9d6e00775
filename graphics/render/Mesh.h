#pragma once

// Vertex array with its vertex and index buffers. Every mesh uses one layout: four floats per vertex
// (x, y, u, v; 16 bytes), attribute 0 the position, attribute 1 the texture coordinates, 32-bit indices
// drawn as triangles. v = 0 is the top of the built-in quad, matching images stored top row first.
// Needs a current OpenGL context; without one the mesh keeps its counts but owns no OpenGL objects.
class Mesh {
public:
    // Quad from (-1, -1) to (1, 1).
    Mesh();
    // Triangle; the argument only selects the shape.
    explicit Mesh(float);
    // Filled unit circle of 360 segments; the argument only selects the shape.
    explicit Mesh(char);

    // Copies duplicate the geometry into OpenGL objects of their own, so each mesh deletes only what it owns.
    Mesh(const Mesh& other);
    Mesh& operator=(const Mesh& other);
    ~Mesh();

    // Replaces the geometry. floatCount counts floats (four per vertex), indexCount counts indices.
    void bindBuffers(const float* vertices, int floatCount, const unsigned* indices, int indexCount);

    unsigned GetVAO_ID() const { return vao_; }
    unsigned GetVBO_ID_vertices() const { return vertexBuffer_; }
    unsigned GetVBO_ID_indicies() const { return indexBuffer_; }
    // Number of floats in the vertex data.
    int GetVertexCount() const { return vertexCount_; }
    int GetIndiceCount() const { return indexCount_; }

private:
    void CreateObjects();
    void CreateWith(const float* vertices, int floatCount, const unsigned* indices, int indexCount);
    void CopyGeometryFrom(const Mesh& other);

    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    int vertexCount_ = 0;
    int indexCount_ = 0;
};
