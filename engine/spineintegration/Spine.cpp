/*
 * Owns one skeleton instance with its animation state and turns its pose into meshes for the
 * renderer. initalize must come first; until then update, draw and SetColor do nothing. Each frame
 * update advances the animation and works out the bones' world transforms, which draw then reads
 * slot by slot, clipping where needed and filling render objects from a pool the caller supplies.
 * The geometry passed between these steps is borrowed from shared buffers, so each slot is copied
 * out before the next one is computed.
 */
#include "engine/spineintegration/Spine.h"

#include "engine/spineintegration/SpineEvent.h"
#include "engine/spineintegration/SpineRenderObject.h"
#include "graphics/math/Matrix4x4.h"
#include "graphics/render/Color.h"
#include "graphics/render/Texture.h"
#include "graphics/renderer/Renderer.h"
#include "spine/extension.h"

#include <cstddef>

namespace {

// Two triangles that share the diagonal between corners 0 and 2 cover a region's four corners.
constexpr unsigned short kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};
constexpr std::size_t kPoolGrowth = 10;

// The page texture of an attachment's atlas region, or null without a usable one: a page image that could
// not be read (0 x 0, already reported) would draw its attachments as black shapes.
Texture* PageTexture(void* region) {
    // The renderer object of a region or mesh attachment is its atlas region, whose page in turn
    // carries the Texture.
    auto* atlasRegion = static_cast<spAtlasRegion*>(region);
    if (atlasRegion == nullptr || atlasRegion->page == nullptr) {
        return nullptr;
    }
    auto* texture = static_cast<Texture*>(atlasRegion->page->rendererObject);
    if (texture == nullptr || texture->GetWidth() <= 0 || texture->GetHeight() <= 0) {
        return nullptr;
    }
    return texture;
}

// Four floats per vertex (x, y, u, v) and the triangle indices widened to 32 bits.
void FillLists(const Spine::Geometry& part, std::vector<float>& vertexList,
               std::vector<unsigned int>& indexList) {
    // vertexFloats counts x and y separately: a region's 8 floats make 4 vertices and so 16 output
    // floats.
    const int vertexCount = part.vertexFloats / 2;
    vertexList.resize(static_cast<std::size_t>(vertexCount) * 4);
    for (int k = 0; k < vertexCount; ++k) {
        float* out = &vertexList[static_cast<std::size_t>(k) * 4];
        out[0] = part.vertices[2 * k];
        out[1] = part.vertices[2 * k + 1];
        out[2] = part.uvs[2 * k];
        out[3] = part.uvs[2 * k + 1];
    }
    // assign replaces the previous slot's indices and converts each unsigned short on the way.
    indexList.assign(part.triangles, part.triangles + part.triangleCount);
}

void GrowPool(std::vector<SpineRenderObject*>& pool, std::size_t add, Shader& shader, Color color) {
    Matrix4x4 objectTransform;
    Matrix4x4 textureTransform;
    pool.reserve(pool.size() + add);
    for (std::size_t n = 0; n < add; ++n) {
        // The null texture, transforms and color are only starting values; draw sets them all anew
        // before it hands an object to the renderer.
        pool.push_back(new SpineRenderObject(objectTransform, textureTransform, shader, nullptr,
                                             static_cast<eTransformType>(0), color));
    }
}

} // namespace

Spine::~Spine() {
    destory();
}

void Spine::initalize(spSkeletonData* skeletonData, spAnimationStateData* stateData) {
    if (skeletonData == nullptr || stateData == nullptr) {
        return;
    }
    // Frees what an earlier call created, so an instance can be initialized again with other data.
    destory();
    // This flag belongs to the Spine runtime as a whole, not to this skeleton; 0 selects a y axis
    // that points up.
    spBone_setYDown(0);
    worldVertices = MALLOC(float, kWorldVertexCapacity);
    skeleton = spSkeleton_create(skeletonData);
    floats = spFloatArray_create(16);
    // The state data comes from the caller, so destory must leave it alone.
    ownsAnimationStateData = false;
    animationState = spAnimationState_create(stateData);
    // Events raised while animations are applied reach SpineEventCatcher through this listener.
    animationState->listener = &SpineEventCatcher;
    clipper = spSkeletonClipping_create();
}

void Spine::update(float dt) {
    if (skeleton == nullptr || animationState == nullptr) {
        return;
    }
    spSkeleton_update(skeleton, dt);
    // timeScale affects only the animation clock; the skeleton's own time advances by the plain
    // dt.
    spAnimationState_update(animationState, timeScale * dt);
    spAnimationState_apply(animationState, skeleton);
    // Must follow apply, which only changes local bone poses. The world transforms derived here
    // are what draw computes vertices from.
    spSkeleton_updateWorldTransform(skeleton);
}

void Spine::draw(Renderer* renderer, Matrix4x4& transform, std::vector<SpineRenderObject*>& pool,
                 Shader& shader) {
    if (skeleton == nullptr || animationState == nullptr) {
        return;
    }
    const Matrix4x4 identity;
    std::vector<float> vertexList;
    std::vector<unsigned int> indexList;
    std::size_t used = 0;
    for (int i = 0; i < skeleton->slotsCount; ++i) {
        // drawOrder, not the slots array, gives back-to-front order, and an animation may
        // rearrange it.
        spSlot* slot = skeleton->drawOrder[i];
        spAttachment* attachment = slot->attachment;
        if (attachment != nullptr && attachment->type == SP_ATTACHMENT_CLIPPING) {
            // A clipping attachment draws nothing itself; it limits the slots that follow until
            // its end slot is reached.
            spSkeletonClipping_clipStart(clipper, slot, reinterpret_cast<spClippingAttachment*>(attachment));
            continue;
        }
        Geometry part;
        if (ComputeGeometry(slot, part)) {
            currentTexture = part.texture;
            if (spSkeletonClipping_isClipping(clipper)) {
                spSkeletonClipping_clipTriangles(clipper, part.vertices, part.vertexFloats,
                                                 const_cast<unsigned short*>(part.triangles),
                                                 part.triangleCount, const_cast<float*>(part.uvs), 2);
                // The results live in the clipper's own arrays and are overwritten by the next
                // clipTriangles call. Sizes can grow or drop to zero, so all five fields have to
                // be replaced together.
                part.vertices = clipper->clippedVertices->items;
                part.vertexFloats = clipper->clippedVertices->size;
                part.uvs = clipper->clippedUVs->items;
                part.triangles = clipper->clippedTriangles->items;
                part.triangleCount = clipper->clippedTriangles->size;
            }
            FillLists(part, vertexList, indexList);
            const Color color(skeleton->r, skeleton->g, skeleton->b, skeleton->a);
            if (used >= pool.size()) {
                // Adding used + 10 makes the pool grow faster as it fills: 0 becomes 10, then 10 +
                // 20 = 30, then 30 + 40 = 70. Only pointers move when the vector grows, so objects
                // already filled stay where they are.
                GrowPool(pool, used + kPoolGrowth, shader, color);
            }
            SpineRenderObject* object = pool[used];
            object->BindMesh(vertexList, indexList);
            object->SetShader(shader);
            object->SetTexture(currentTexture);
            object->setTransforms(transform, identity);
            // Counts drawn slots, not drawOrder positions, so skipped slots leave no gaps.
            object->SetDrawIndex(static_cast<int>(used));
            object->SetColor(color);
            ++used;
        }
        // Also where the slot drew nothing this frame: a clipping range must still end at its end slot.
        spSkeletonClipping_clipEnd(clipper, slot);
    }
    // Ends a clipping range whose end slot never came up, so it cannot carry over into the next
    // draw.
    spSkeletonClipping_clipEnd2(clipper);
    if (renderer == nullptr) {
        return;
    }
    for (std::size_t n = 0; n < used; ++n) {
        renderer->Draw(pool[n]);
    }
}

// Fills part with pointers, not copies: vertices lie in worldVertices and last until the next
// call, while uvs and mesh triangles belong to the attachment. False means the slot draws nothing,
// either for its attachment type, its size or its lack of a usable texture.
bool Spine::ComputeGeometry(spSlot* slot, Geometry& part) {
    spAttachment* attachment = slot->attachment;
    if (attachment == nullptr) {
        return false;
    }
    part.vertices = worldVertices;
    if (attachment->type == SP_ATTACHMENT_REGION) {
        auto* region = reinterpret_cast<spRegionAttachment*>(attachment);
        // Writes four x, y pairs from offset 0 with a stride of 2, the 8 floats counted below.
        spRegionAttachment_computeWorldVertices(region, slot->bone, worldVertices, 0, 2);
        part.vertexFloats = 8;
        part.uvs = region->uvs;
        part.triangles = kQuadTriangles;
        part.triangleCount = 6;
        part.texture = PageTexture(region->rendererObject);
        return part.texture != nullptr;
    }
    if (attachment->type == SP_ATTACHMENT_MESH) {
        auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment);
        // Both sides count floats, not vertices. A mesh larger than the buffer is skipped, since
        // computing it would write past the end of worldVertices.
        if (mesh->super.worldVerticesLength > kWorldVertexCapacity) {
            return false;
        }
        part.vertexFloats = mesh->super.worldVerticesLength;
        spVertexAttachment_computeWorldVertices(&mesh->super, slot, 0, part.vertexFloats, worldVertices, 0,
                                                2);
        part.uvs = mesh->uvs;
        part.triangles = mesh->triangles;
        part.triangleCount = mesh->trianglesCount;
        part.texture = PageTexture(mesh->rendererObject);
        return part.texture != nullptr;
    }
    return false;
}

// Each pointer is tested, released and then nulled, so calling this twice, or from both initalize
// and the destructor, releases nothing a second time.
void Spine::destory() {
    if (worldVertices != nullptr) {
        FREE(worldVertices);
        worldVertices = nullptr;
    }
    if (animationState != nullptr) {
        if (ownsAnimationStateData) {
            // The data is reached through the animation state, so it has to be released while that
            // state still exists.
            spAnimationStateData_dispose(animationState->data);
        }
        // Detached first so that disposing of the state cannot raise events into
        // SpineEventCatcher.
        animationState->listener = nullptr;
        spAnimationState_dispose(animationState);
        animationState = nullptr;
    }
    if (skeleton != nullptr) {
        spSkeleton_dispose(skeleton);
        skeleton = nullptr;
    }
    if (clipper != nullptr) {
        spSkeletonClipping_dispose(clipper);
        clipper = nullptr;
    }
    if (floats != nullptr) {
        spFloatArray_dispose(floats);
        floats = nullptr;
    }
    // Only forgotten, not deleted: the texture belongs to the atlas page it was read from.
    currentTexture = nullptr;
}

// Stored in the skeleton itself and picked up by the next draw for every slot. A later initalize
// creates a new skeleton, so the color must then be set again.
void Spine::SetColor(float r, float g, float b, float a) {
    if (skeleton == nullptr) {
        return;
    }
    skeleton->r = r;
    skeleton->g = g;
    skeleton->b = b;
    skeleton->a = a;
}
