// Vertex attachments: world positions of (weighted or unweighted) vertices, with the slot's deform.
#include "spine/VertexAttachment.h"

#include "Internal.h"
#include "spine/Skeleton.h"
#include "spine/Slot.h"

// Ids step by 2048, leaving the low 11 bits zero: 0, 2048, 4096. The mask makes the sequence
// repeat after 65536 calls.
int spine_detail::nextVertexAttachmentId() {
    static int nextId = 0;
    return (nextId++ & 65535) << 11;
}

// Both start and count are in floats, two per vertex, while offset and stride index worldVertices.
// Without bones, vertices holds x, y pairs moved by the slot's own bone; with bones, each vertex
// is a weighted sum over its influencing bones.
void spVertexAttachment_computeWorldVertices(spVertexAttachment* self, spSlot* slot, int start, int count,
                                             float* worldVertices, int offset, int stride) {
    // From here count is the end index in worldVertices: count 8, offset 2, stride 5 gives 2 + 4 *
    // 5 = 22, so w takes 2, 7, 12 and 17.
    count = offset + (count >> 1) * stride;
    const spSkeleton* skeleton = slot->bone->skeleton;
    const float* deform = slot->attachmentVerticesCount > 0 ? slot->attachmentVertices : nullptr;
    const float* vertices = self->vertices;
    const int* bones = self->bones;
    if (!bones) {
        // A deform that does not cover this attachment's vertices is not used.
        if (deform && slot->attachmentVerticesCount >= self->verticesCount) {
            // Here the deform replaces the positions outright; in the weighted path it is added to
            // them.
            vertices = deform;
        }
        const spBone* bone = slot->bone;
        const float x = bone->worldX, y = bone->worldY, a = bone->a, b = bone->b, c = bone->c, d = bone->d;
        for (int v = start, w = offset; w < count; v += 2, w += stride) {
            const float vx = vertices[v], vy = vertices[v + 1];
            worldVertices[w] = vx * a + vy * b + x;
            worldVertices[w + 1] = vx * c + vy * d + y;
        }
        return;
    }
    // Influence counts vary per vertex, so reaching start means walking the earlier vertices. With
    // counts 2 and 1 and start 4, v ends at 5 and skip at 3.
    int v = 0, skip = 0;
    for (int i = 0; i < start; i += 2) {
        const int n = bones[v];
        v += n + 1;
        skip += n;
    }
    spBone* const* skeletonBones = skeleton->bones;
    // An influence has three floats in vertices but two in the deform: 12 floats make 4
    // influences, which need 8 deltas.
    if (deform && slot->attachmentVerticesCount < self->verticesCount / 3 * 2) {
        deform = nullptr;
    }
    // Walked by pointers: each influence is a bone index, then (x, y, weight), then with a deform (dx, dy).
    const int* influence = bones + v;
    const float* bound = vertices + skip * 3;
    if (!deform) {
        for (int w = offset; w < count; w += stride) {
            float wx = 0, wy = 0;
            for (int n = *influence++; n > 0; --n, bound += 3) {
                const spBone* bone = skeletonBones[*influence++];
                const float vx = bound[0], vy = bound[1], weight = bound[2];
                wx += (vx * bone->a + vy * bone->b + bone->worldX) * weight;
                wy += (vx * bone->c + vy * bone->d + bone->worldY) * weight;
            }
            worldVertices[w] = wx;
            worldVertices[w + 1] = wy;
        }
        return;
    }
    const float* delta = deform + (skip << 1);
    for (int w = offset; w < count; w += stride) {
        float wx = 0, wy = 0;
        for (int n = *influence++; n > 0; --n, bound += 3, delta += 2) {
            const spBone* bone = skeletonBones[*influence++];
            const float vx = bound[0] + delta[0], vy = bound[1] + delta[1], weight = bound[2];
            wx += (vx * bone->a + vy * bone->b + bone->worldX) * weight;
            wy += (vx * bone->c + vy * bone->d + bone->worldY) * weight;
        }
        worldVertices[w] = wx;
        worldVertices[w + 1] = wy;
    }
}
