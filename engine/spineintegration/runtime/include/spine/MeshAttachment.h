#pragma once
/* A textured, deformable triangle mesh. A linked mesh (parentMesh set) shares its parent's vertices, uvs
 * and triangles and has a texture region of its own. */

#include "spine/Color.h"
#include "spine/VertexAttachment.h"

SP_C_BEGIN

typedef struct spMeshAttachment spMeshAttachment;
struct spMeshAttachment {
    spVertexAttachment super;

    void* rendererObject; /* the atlas region (spAtlasRegion*) when loaded through an atlas */
    int regionOffsetX, regionOffsetY;
    int regionWidth, regionHeight;
    int regionOriginalWidth, regionOriginalHeight;
    float regionU, regionV, regionU2, regionV2;
    int regionRotate;

    const char* path;

    float* regionUVs; /* 0..1 over the image, 2 per vertex */
    float* uvs;       /* page texture coordinates, 2 per vertex */

    int trianglesCount; /* indices, 3 per triangle */
    unsigned short* triangles;

    spColor color;

    int hullLength;

    spMeshAttachment* parentMesh;
    int inheritDeform;

    /* Editor data, only present in files exported with nonessential data. */
    int edgesCount;
    int* edges;
    float width, height;
};

spMeshAttachment* spMeshAttachment_create(const char* name);
/* Recomputes uvs from regionUVs and the region's place on its page. */
void spMeshAttachment_updateUVs(spMeshAttachment* self);
void spMeshAttachment_setParentMesh(spMeshAttachment* self, spMeshAttachment* parentMesh);

SP_C_END
