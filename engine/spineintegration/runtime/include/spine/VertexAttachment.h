#pragma once
/* Attachments made of vertices. Unweighted: vertices holds x, y pairs in the slot bone's space and bones is
 * null. Weighted: bones holds, per vertex, an influence count n followed by n bone indices, and vertices
 * holds x, y, weight for each influence, in each bone's space. */

#include "spine/Attachment.h"

SP_C_BEGIN

struct spSlot;

typedef struct spVertexAttachment spVertexAttachment;
struct spVertexAttachment {
    spAttachment super;

    int bonesCount;
    int* bones;

    int verticesCount;
    float* vertices;

    int worldVerticesLength; /* floats: 2 per vertex */

    int id;
};

/* Writes the world positions of the vertices covering floats [start, start + count) of the world vertices,
 * one x, y pair every `stride` floats from worldVertices + offset. Uses the slot's deform when it has one. */
void spVertexAttachment_computeWorldVertices(spVertexAttachment* self, struct spSlot* slot, int start,
                                             int count, float* worldVertices, int offset, int stride);

SP_C_END
