#pragma once
// The engine's wrapper around one runtime skeleton and its animation state. The animation state data (mix
// table) belongs to the component; the wrapper owns the skeleton, the state, the clipper and the
// world-vertex buffer.

#include "spine/spine.h"

#include <vector>

class Matrix4x4;
class Renderer;
class Shader;
class SpineRenderObject;
class Texture;

class Spine {
public:
    // Floats of the world-vertex buffer; larger mesh attachments are not drawn.
    static constexpr int kWorldVertexCapacity = 1000;

    Spine() = default;
    Spine(const Spine&) = delete;
    Spine& operator=(const Spine&) = delete;
    ~Spine();

    // Makes the skeleton in setup pose and its animation state (events go to SpineEventCatcher). Nothing
    // when either argument is null; a second call releases the first skeleton.
    void initalize(spSkeletonData* skeletonData, spAnimationStateData* stateData);
    // Advances clock and tracks by dt (tracks by time scale x dt), poses the skeleton, world transforms.
    void update(float dt);
    // Turns every drawn attachment into one render object of the pool (grown when too small) and submits
    // them in draw order.
    void draw(Renderer* renderer, Matrix4x4& transform, std::vector<SpineRenderObject*>& pool,
              Shader& shader);
    void destory();
    void SetColor(float r, float g, float b, float a);

    spAnimationState* GetAnimationState() { return animationState; }
    spSkeleton* GetSkeleton() { return skeleton; }
    Texture* GetCurrentTexture() const { return currentTexture; }

    float timeScale = 1.0f;

    // One attachment's triangles in skeleton space as the runtime gives them: two floats per vertex.
    struct Geometry {
        float* vertices = nullptr;
        int vertexFloats = 0;
        const float* uvs = nullptr;
        const unsigned short* triangles = nullptr;
        int triangleCount = 0;
        Texture* texture = nullptr;
    };

private:
    // Region and mesh attachments (meshes up to the buffer's size) into the world-vertex buffer; false for a
    // slot that draws nothing.
    bool ComputeGeometry(spSlot* slot, Geometry& part);

    spSkeleton* skeleton = nullptr;
    spAnimationState* animationState = nullptr;
    spFloatArray* floats = nullptr; // not used for drawing
    spSkeletonClipping* clipper = nullptr;
    float* worldVertices = nullptr;
    Texture* currentTexture = nullptr;
    bool ownsAnimationStateData = false;
};
