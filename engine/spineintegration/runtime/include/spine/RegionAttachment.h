#pragma once
/* A textured quad placed in its slot bone's space. */

#include "spine/Attachment.h"
#include "spine/Bone.h"
#include "spine/Color.h"

SP_C_BEGIN

typedef enum {
    SP_VERTEX_X1 = 0,
    SP_VERTEX_Y1,
    SP_VERTEX_X2,
    SP_VERTEX_Y2,
    SP_VERTEX_X3,
    SP_VERTEX_Y3,
    SP_VERTEX_X4,
    SP_VERTEX_Y4
} spVertexIndex;

typedef struct spRegionAttachment {
    spAttachment super;
    const char* path;
    float x, y, scaleX, scaleY, rotation, width, height;
    spColor color;

    void* rendererObject; /* the atlas region (spAtlasRegion*) when loaded through an atlas */
    int regionOffsetX, regionOffsetY;
    int regionWidth, regionHeight;
    int regionOriginalWidth, regionOriginalHeight;

    /* Corner positions in bone space and their texture coordinates, in the order
     * computeWorldVertices writes them: bottom-right, bottom-left, top-left, top-right. */
    float offset[8];
    float uvs[8];
} spRegionAttachment;

spRegionAttachment* spRegionAttachment_create(const char* name);
void spRegionAttachment_setUVs(spRegionAttachment* self, float u, float v, float u2, float v2, int rotate);
/* Recomputes `offset` from x ... height and the region's whitespace; call after changing any of them. */
void spRegionAttachment_updateOffset(spRegionAttachment* self);
/* Writes the 4 corners (8 floats) in skeleton space, one x, y pair every `stride` floats from offset. */
void spRegionAttachment_computeWorldVertices(spRegionAttachment* self, spBone* bone, float* vertices,
                                             int offset, int stride);

SP_C_END
