/*
 * Plays animations on a skeleton without drawing anything: a frame advances time, applies the
 * animation state, updates the world transforms, then walks the draw order to compute vertices and
 * clip them. PoseEveryAnimation creates the runtime objects and disposes of them, while the
 * skeleton data stays the caller's. One Posing carries the skeleton, the clipper and a vertex
 * buffer that is reused from slot to slot, so its contents hold only until the next slot.
 */
#include "tools/fuzz/SkeletonPosing.h"

#include <vector>

namespace fuzzing {
namespace {

struct Posing {
    spSkeleton* skeleton;
    spSkeletonClipping* clipper;
    std::vector<float> vertices;

    // Clips the triangles if a clipping area is active, then reports the slot as done, which ends
    // the clipping when this is its end slot. Slots with nothing to draw must report too, or
    // clipping would run on past an end slot that happens to be empty.
    void clip(const spSlot* slot, int floats, const unsigned short* triangles, int indices, float* uvs) {
        if (spSkeletonClipping_isClipping(clipper)) {
            spSkeletonClipping_clipTriangles(clipper, vertices.data(), floats,
                                             const_cast<unsigned short*>(triangles), indices, uvs, 2);
        }
        spSkeletonClipping_clipEnd(clipper, const_cast<spSlot*>(slot));
    }

    void drawSlots() {
        // Two triangles over a region's four corners, sharing the edge between corners 0 and 2.
        static const unsigned short quad[] = {0, 1, 2, 2, 3, 0};
        for (int i = 0; i < skeleton->slotsCount; ++i) {
            spSlot* slot = skeleton->drawOrder[i];
            spAttachment* attachment = slot->attachment;
            if (!attachment) {
                spSkeletonClipping_clipEnd(clipper, slot);
                continue;
            }
            switch (attachment->type) {
            case SP_ATTACHMENT_REGION: {
                auto* region = reinterpret_cast<spRegionAttachment*>(attachment);
                // Four corners with x and y each make 8 floats, packed without gaps by the stride
                // of 2.
                vertices.resize(8);
                spRegionAttachment_computeWorldVertices(region, slot->bone, vertices.data(), 0, 2);
                clip(slot, 8, quad, 6, region->uvs);
                break;
            }
            case SP_ATTACHMENT_MESH:
            case SP_ATTACHMENT_LINKED_MESH: {
                auto* mesh = reinterpret_cast<spMeshAttachment*>(attachment);
                const int floats = mesh->super.worldVerticesLength;
                // At least one element, so data() points at real storage even for a mesh without
                // vertices.
                vertices.resize(static_cast<std::size_t>(floats > 0 ? floats : 1));
                spVertexAttachment_computeWorldVertices(&mesh->super, slot, 0, floats, vertices.data(), 0, 2);
                clip(slot, floats, mesh->triangles, mesh->trianglesCount, mesh->uvs);
                break;
            }
            case SP_ATTACHMENT_CLIPPING:
                spSkeletonClipping_clipStart(clipper, slot,
                                             reinterpret_cast<spClippingAttachment*>(attachment));
                break;
            default:
                spSkeletonClipping_clipEnd(clipper, slot);
                break;
            }
        }
        // Ends a clipping whose end slot did not come up after it, so that it cannot carry over
        // into the next frame.
        spSkeletonClipping_clipEnd2(clipper);
    }

    void frames(spAnimationState* state, int count) {
        for (int f = 0; f < count; ++f) {
            spSkeleton_update(skeleton, 1 / 30.0f);
            spAnimationState_update(state, 1 / 30.0f);
            // Applying sets the local poses from which the next call derives the world transforms,
            // and drawSlots reads those, so this order must stay.
            spAnimationState_apply(state, skeleton);
            spSkeleton_updateWorldTransform(skeleton);
            drawSlots();
        }
    }
};

} // namespace

void PoseEveryAnimation(spSkeletonData* data) {
    Posing posing{spSkeleton_create(data), spSkeletonClipping_create(), {}};
    spAnimationStateData* stateData = spAnimationStateData_create(data);
    stateData->defaultMix = 0.2f;
    spAnimationState* state = spAnimationState_create(stateData);
    if (data->skinsCount > 1) {
        spSkeleton_setSkin(posing.skeleton, data->skins[1]);
    }
    // Comes after the skin is chosen, so the slots take their setup attachments from that skin.
    spSkeleton_setToSetupPose(posing.skeleton);
    posing.frames(state, 1);
    for (int a = 0; a < data->animationsCount; ++a) {
        spAnimationState_setAnimation(state, 0, data->animations[a], 1);
        posing.frames(state, 4);
        // The modulo wraps round: with 3 animations, a = 2 queues index 0, and a single animation
        // is queued behind itself.
        spAnimationState_addAnimation(state, 0, data->animations[(a + 1) % data->animationsCount], 0, 0);
        posing.frames(state, 8);
    }
    // Disposal runs in the reverse order of creation, so the state goes before the mix data it
    // refers to.
    spAnimationState_dispose(state);
    spAnimationStateData_dispose(stateData);
    spSkeletonClipping_dispose(posing.clipper);
    spSkeleton_dispose(posing.skeleton);
}

} // namespace fuzzing
