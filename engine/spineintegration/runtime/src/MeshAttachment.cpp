// Mesh attachments: page texture coordinates and the sharing of a linked mesh's parent data.
#include "spine/MeshAttachment.h"

#include "Internal.h"

using namespace spine_detail;

// Creates mesh attachments, maps their region coordinates onto the texture page and lets a linked
// mesh borrow its parent's geometry. A new mesh covers the whole page, from 0 to 1, until its
// region is set. The vertex length and region coordinates, own or borrowed through
// spMeshAttachment_setParentMesh, must be in place before spMeshAttachment_updateUVs, which does
// nothing without them.
spMeshAttachment* spMeshAttachment_create(const char* name) {
    auto* self = new spMeshAttachment();
    self->super.super.name = copyString(name);
    self->super.super.type = SP_ATTACHMENT_MESH;
    self->super.id = nextVertexAttachmentId();
    self->color = spColor{1, 1, 1, 1};
    self->regionU2 = 1;
    self->regionV2 = 1;
    self->inheritDeform = 1;
    return self;
}

void spMeshAttachment_updateUVs(spMeshAttachment* self) {
    const int n = self->super.worldVerticesLength;
    if (!self->regionUVs || n <= 0) {
        return;
    }
    if (!self->uvs || self->parentMesh) {
        // A linked mesh shares its parent's region uvs but keeps page uvs of its own.
        if (!self->uvs) {
            self->uvs = newArray<float>(n);
        }
    }
    const float u = self->regionU, v = self->regionV;
    const float width = self->regionU2 - self->regionU, height = self->regionV2 - self->regionV;
    const float* regionUVs = self->regionUVs;
    // The rotated region swaps the axes and flips one: with u and v 0 and width and height 0.5,
    // the corner (0, 0) lands on (0, 0.5) and (1, 0) on (0, 0).
    if (self->regionRotate) {
        for (int i = 0; i < n; i += 2) {
            self->uvs[i] = u + regionUVs[i + 1] * width;
            self->uvs[i + 1] = v + height - regionUVs[i] * height;
        }
    } else {
        for (int i = 0; i < n; i += 2) {
            self->uvs[i] = u + regionUVs[i] * width;
            self->uvs[i + 1] = v + regionUVs[i + 1] * height;
        }
    }
}

// Copies pointers, not contents, so the parent's arrays must outlive their use here. A null parent
// clears only the link.
void spMeshAttachment_setParentMesh(spMeshAttachment* self, spMeshAttachment* parentMesh) {
    self->parentMesh = parentMesh;
    if (!parentMesh) {
        return;
    }
    self->super.bones = parentMesh->super.bones;
    self->super.bonesCount = parentMesh->super.bonesCount;
    self->super.vertices = parentMesh->super.vertices;
    self->super.verticesCount = parentMesh->super.verticesCount;
    self->super.worldVerticesLength = parentMesh->super.worldVerticesLength;
    self->regionUVs = parentMesh->regionUVs;
    self->triangles = parentMesh->triangles;
    self->trianglesCount = parentMesh->trianglesCount;
    self->hullLength = parentMesh->hullLength;
    self->edges = parentMesh->edges;
    self->edgesCount = parentMesh->edgesCount;
    // The vertex length may have changed, so the page coordinates are dropped; updateUVs must run
    // again to allocate and fill them.
    freeArray(self->uvs);
    self->uvs = nullptr;
}
