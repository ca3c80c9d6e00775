#pragma once
/* Splits a simple polygon (x, y pairs, no holes) into triangles and then into convex pieces. */

#include "spine/Array.h"

SP_C_BEGIN

typedef struct spTriangulator {
    spArrayFloatArray* convexPolygons;
    spArrayShortArray* convexPolygonsIndices;

    spShortArray* indicesArray;
    spIntArray* isConcaveArray;
    spShortArray* triangles;

    spArrayFloatArray* polygonPool;
    spArrayShortArray* polygonIndicesPool;
} spTriangulator;

spTriangulator* spTriangulator_create(void);
/* Triangle vertex indices into verticesArray, owned by the triangulator (valid until its next call). */
spShortArray* spTriangulator_triangulate(spTriangulator* self, spFloatArray* verticesArray);
/* Convex polygons merged from the triangles, owned by the triangulator. */
spArrayFloatArray* spTriangulator_decompose(spTriangulator* self, spFloatArray* verticesArray,
                                            spShortArray* triangles);
void spTriangulator_dispose(spTriangulator* self);

SP_C_END
