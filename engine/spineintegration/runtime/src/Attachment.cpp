// The attachment kinds without behaviour of their own, and the one release function for every kind.
#include "spine/Attachment.h"

#include "Internal.h"
#include "spine/BoundingBoxAttachment.h"
#include "spine/ClippingAttachment.h"
#include "spine/MeshAttachment.h"
#include "spine/PathAttachment.h"
#include "spine/PointAttachment.h"
#include "spine/RegionAttachment.h"

using namespace spine_detail;

namespace {

// Builds the bounding box, path, clipping and point attachments, and frees an attachment of any
// kind. The three vertex kinds share this template, which copies the name, sets the type tag and
// takes a new id. The release function later switches on that tag to get from the base pointer
// back to the concrete struct, so the type passed in must match T. The point functions carry a
// local position or angle through a bone's world matrix.
template <typename T> T* createVertexAttachment(const char* name, spAttachmentType type) {
    auto* self = new T();
    self->super.super.name = copyString(name);
    self->super.super.type = type;
    self->super.id = nextVertexAttachmentId();
    return self;
}

// Frees the arrays but not the struct, which the caller deletes afterwards through its concrete
// type.
void releaseVertexData(spVertexAttachment* self) {
    freeArray(self->bones);
    freeArray(self->vertices);
}

} // namespace

spBoundingBoxAttachment* spBoundingBoxAttachment_create(const char* name) {
    return createVertexAttachment<spBoundingBoxAttachment>(name, SP_ATTACHMENT_BOUNDING_BOX);
}

spPathAttachment* spPathAttachment_create(const char* name) {
    auto* self = createVertexAttachment<spPathAttachment>(name, SP_ATTACHMENT_PATH);
    self->constantSpeed = 1;
    return self;
}

spClippingAttachment* spClippingAttachment_create(const char* name) {
    return createVertexAttachment<spClippingAttachment>(name, SP_ATTACHMENT_CLIPPING);
}

spPointAttachment* spPointAttachment_create(const char* name) {
    auto* self = new spPointAttachment();
    self->super.name = copyString(name);
    self->super.type = SP_ATTACHMENT_POINT;
    self->color = spColor{0.38f, 0.94f, 0, 1};
    return self;
}

void spPointAttachment_computeWorldPosition(spPointAttachment* self, spBone* bone, float* x, float* y) {
    *x = self->x * bone->a + self->y * bone->b + bone->worldX;
    *y = self->x * bone->c + self->y * bone->d + bone->worldY;
}

// Sends the unit vector of the local angle through the bone's matrix and reads the angle back, so
// scale, shear and mirroring all count. A rotation of 0 gives the direction of the bone's X axis.
float spPointAttachment_computeWorldRotation(spPointAttachment* self, spBone* bone) {
    const float cosine = cosDeg(self->rotation), sine = sinDeg(self->rotation);
    const float x = cosine * bone->a + sine * bone->b;
    const float y = cosine * bone->c + sine * bone->d;
    return atan2Deg(y, x);
}

void spAttachment_dispose(spAttachment* self) {
    if (!self) {
        return;
    }
    // Freed here for all kinds, so the cases below release only what their own kind adds.
    freeString(self->name);
    switch (self->type) {
    case SP_ATTACHMENT_REGION: {
        // The cast relies on the base struct being the first member, so that both pointers hold
        // the same address.
        auto* region = reinterpret_cast<spRegionAttachment*>(self);
        freeString(region->path);
        delete region;
        return;
    }
    case SP_ATTACHMENT_MESH:
    case SP_ATTACHMENT_LINKED_MESH: {
        auto* mesh = reinterpret_cast<spMeshAttachment*>(self);
        // With a parentMesh these arrays belong to the parent; releasing them here as well would
        // free them twice.
        if (!mesh->parentMesh) {
            releaseVertexData(&mesh->super);
            freeArray(mesh->regionUVs);
            freeArray(mesh->triangles);
            freeArray(mesh->edges);
        }
        freeArray(mesh->uvs);
        freeString(mesh->path);
        delete mesh;
        return;
    }
    case SP_ATTACHMENT_BOUNDING_BOX: {
        auto* box = reinterpret_cast<spBoundingBoxAttachment*>(self);
        releaseVertexData(&box->super);
        delete box;
        return;
    }
    case SP_ATTACHMENT_PATH: {
        auto* path = reinterpret_cast<spPathAttachment*>(self);
        releaseVertexData(&path->super);
        freeArray(path->lengths);
        delete path;
        return;
    }
    case SP_ATTACHMENT_CLIPPING: {
        auto* clip = reinterpret_cast<spClippingAttachment*>(self);
        releaseVertexData(&clip->super);
        delete clip;
        return;
    }
    case SP_ATTACHMENT_POINT:
        delete reinterpret_cast<spPointAttachment*>(self);
        return;
    }
}
