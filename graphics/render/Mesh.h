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

    // Replaces the geometry. floatCount counts floats (four per vertex), indexTotal counts indices.
    void bindBuffers(const float* vertices, int floatCount, const unsigned* indices, int indexTotal);

    unsigned GetVAO_ID() const { return vao; }
    unsigned GetVBO_ID_vertices() const { return vertexBuffer; }
    unsigned GetVBO_ID_indicies() const { return indexBuffer; }
    // Number of floats in the vertex data.
    int GetVertexCount() const { return vertexCount; }
    int GetIndiceCount() const { return indexCount; }

private:
    void CreateObjects();
    void CreateWith(const float* vertices, int floatCount, const unsigned* indices, int indexTotal);
    void CopyGeometryFrom(const Mesh& other);

    unsigned vao = 0;
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int vertexCount = 0;
    int indexCount = 0;
};
