#pragma once
/* Clips the triangles of the slots drawn between a clipping attachment and its end slot against the
 * clipping polygon (split into convex pieces). Results are in clippedVertices, clippedUVs (2 floats per
 * vertex) and clippedTriangles (3 indices per triangle), valid until the next clip call. */

#include "spine/Array.h"
#include "spine/ClippingAttachment.h"
#include "spine/Slot.h"
#include "spine/Triangulator.h"

SP_C_BEGIN

typedef struct spSkeletonClipping {
    spTriangulator* triangulator;
    spFloatArray* clippingPolygon;
    spFloatArray* clipOutput;
    spFloatArray* clippedVertices;
    spFloatArray* clippedUVs;
    spUnsignedShortArray* clippedTriangles;
    spFloatArray* scratch;
    spClippingAttachment* clipAttachment;
    spArrayFloatArray* clippingPolygons;
} spSkeletonClipping;

spSkeletonClipping* spSkeletonClipping_create(void);
/* Starts clipping with the attachment shown by slot, unless a clip is already active; returns the number of
 * convex pieces (0 when nothing started). */
int spSkeletonClipping_clipStart(spSkeletonClipping* self, spSlot* slot, spClippingAttachment* clip);
/* Ends the active clip if slot is its end slot. */
void spSkeletonClipping_clipEnd(spSkeletonClipping* self, spSlot* slot);
/* Ends any active clip. */
void spSkeletonClipping_clipEnd2(spSkeletonClipping* self);
int spSkeletonClipping_isClipping(spSkeletonClipping* self);
/* vertices and uvs: x, y pairs every `stride` floats; verticesLength counts the floats of vertices;
 * triangles: trianglesLength indices. */
void spSkeletonClipping_clipTriangles(spSkeletonClipping* self, float* vertices, int verticesLength,
                                      unsigned short* triangles, int trianglesLength, float* uvs, int stride);
void spSkeletonClipping_dispose(spSkeletonClipping* self);

SP_C_END
