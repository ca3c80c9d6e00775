#pragma once
// Draws a run of draw-list entries that share one mesh, program, texture and polygon mode with a single
// instanced draw call. Each entry becomes one instance carrying what it would have uploaded as uniforms:
// its device matrix, its texture matrix and its colour. The instanced programs compute exactly what the
// built-in programs they stand for compute, statement for statement, so the pixels are the same.
//
// Only the built-in pairs the draw list uses in numbers are covered: the textured sprite program and the
// flat-colour program of particles and debug shapes. Needs a current context; without one (or when a
// program fails to compile) nothing is batched.

#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"

#include <vector>

class GLStateCache;
class Mesh;
class Shader;

class InstanceBatch {
public:
    InstanceBatch();
    ~InstanceBatch();

    InstanceBatch(const InstanceBatch&) = delete;
    InstanceBatch& operator=(const InstanceBatch&) = delete;

    // Whether entries drawn with the shader can be batched.
    bool Supports(const Shader& shader) const;

    // Starts a new run; the instances of the previous one are dropped.
    void Clear() { instances.clear(); }
    // One entry of the run: the matrix already multiplied into device space, the texture matrix as the
    // entry's program would receive it.
    void Add(const Matrix4x4& deviceTransform, const Matrix4x4& textureTransform, const Color& color);
    int Size() const { return static_cast<int>(instances.size()); }

    // Draws the run with the mesh's geometry, the instanced counterpart of the shader's program and the
    // shader's polygon mode, binding through the cache (texture unit 0 must already hold the texture).
    void Draw(const Mesh& mesh, const Shader& shader, GLStateCache& cache);
    // The mesh buffers the batch's vertex array points at are trusted only within one draw list: a mesh
    // freed after it may hand its buffer names to another.
    void ForgetMesh() { pointedVertexBuffer = 0; }

private:
    struct Instance {
        float transform[16];
        float textureTransform[16];
        float color[4];
    };
    unsigned ProgramFor(const Shader& shader) const;
    void PointAtMesh(const Mesh& mesh);

    unsigned vertexArray = 0;
    unsigned instanceBuffer = 0;
    unsigned textureProgram = 0; // stands for the texture vertex and texture fragment stages
    unsigned colorProgram = 0;   // stands for the colour vertex and colour fragment stages
    unsigned pointedVertexBuffer = 0;
    std::vector<Instance> instances;
};
