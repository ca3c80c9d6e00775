// Ear-clipping triangulation of a simple polygon and merging of its triangles into convex pieces.
#include "spine/Triangulator.h"

namespace {

// Cuts a polygon into triangles by clipping ears, then joins those triangles into larger convex
// polygons. spTriangulator_triangulate yields vertex indices, and spTriangulator_decompose takes
// such a list together with the same vertices. Both return arrays that belong to the triangulator
// and are overwritten by the next call of the same function, so callers must copy what they want
// to keep. Polygons from an earlier decomposition go to pools and are reused instead of being
// allocated again.
bool positiveArea(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) {
    return p1x * (p3y - p2y) + p2x * (p1y - p3y) + p3x * (p2y - p1y) >= 0;
}

// Gives the turning direction of three points: (0,0), (0,1), (1,0) give 1 and the reverse order
// gives -1. Points on one line count as 1.
int winding(float p1x, float p1y, float p2x, float p2y, float p3x, float p3y) {
    const float px = p2x - p1x, py = p2y - p1y;
    return p3x * py - p3y * px + px * p1y - p1x * py >= 0 ? 1 : -1;
}

// Tests the corner at a position in the remaining index list, wrapping at both ends. Shifting by
// one turns a vertex number into the offset of its x value. With y pointing up, clockwise polygons
// have convex corners here, so (0,0), (0,1), (1,0) is convex; a corner on a straight line counts
// as convex too.
bool isConcave(int index, int vertexCount, const float* vertices, const short* indices) {
    const int previous = indices[(vertexCount + index - 1) % vertexCount] << 1;
    const int current = indices[index] << 1;
    const int next = indices[(index + 1) % vertexCount] << 1;
    return !positiveArea(vertices[previous], vertices[previous + 1], vertices[current], vertices[current + 1],
                         vertices[next], vertices[next + 1]);
}

// A pooled polygon still holds its old points, so callers clear it before use.
spFloatArray* obtainPolygon(spTriangulator* self) {
    if (self->polygonPool->size > 0) {
        return spArrayFloatArray_pop(self->polygonPool);
    }
    return spFloatArray_create(16);
}

spShortArray* obtainPolygonIndices(spTriangulator* self) {
    if (self->polygonIndicesPool->size > 0) {
        return spArrayShortArray_pop(self->polygonIndicesPool);
    }
    return spShortArray_create(16);
}

} // namespace

// The triangulator owns the working arrays, the results and the pools, and keeps them between
// calls.
spTriangulator* spTriangulator_create(void) {
    auto* self = new spTriangulator();
    self->convexPolygons = spArrayFloatArray_create(16);
    self->convexPolygonsIndices = spArrayShortArray_create(16);
    self->indicesArray = spShortArray_create(128);
    self->isConcaveArray = spIntArray_create(128);
    self->triangles = spShortArray_create(128);
    self->polygonPool = spArrayFloatArray_create(16);
    self->polygonIndicesPool = spArrayShortArray_create(128);
    return self;
}

void spTriangulator_dispose(spTriangulator* self) {
    if (!self) {
        return;
    }
    // The outer arrays hold pointers, so the polygons inside are disposed first. Between calls a
    // polygon sits either in the results or in a pool, so freeing both covers them without freeing
    // one twice.
    for (int i = 0; i < self->convexPolygons->size; ++i) {
        spFloatArray_dispose(self->convexPolygons->items[i]);
    }
    spArrayFloatArray_dispose(self->convexPolygons);
    for (int i = 0; i < self->convexPolygonsIndices->size; ++i) {
        spShortArray_dispose(self->convexPolygonsIndices->items[i]);
    }
    spArrayShortArray_dispose(self->convexPolygonsIndices);
    spShortArray_dispose(self->indicesArray);
    spIntArray_dispose(self->isConcaveArray);
    spShortArray_dispose(self->triangles);
    for (int i = 0; i < self->polygonPool->size; ++i) {
        spFloatArray_dispose(self->polygonPool->items[i]);
    }
    spArrayFloatArray_dispose(self->polygonPool);
    for (int i = 0; i < self->polygonIndicesPool->size; ++i) {
        spShortArray_dispose(self->polygonIndicesPool->items[i]);
    }
    spArrayShortArray_dispose(self->polygonIndicesPool);
    delete self;
}

// Vertices are x, y pairs, and fewer than three give an empty result. A polygon with n corners
// gives n - 2 triangles: a clockwise square 0, 1, 2, 3 gives 3, 0, 1 and 3, 1, 2.
spShortArray* spTriangulator_triangulate(spTriangulator* self, spFloatArray* verticesArray) {
    const float* vertices = verticesArray->items;
    int vertexCount = verticesArray->size >> 1;
    spShortArray* indicesArray = self->indicesArray;
    spShortArray_clear(indicesArray);
    // The clipping loop goes on using this pointer and the one for the concave flags after
    // removals, so removing an item must not move the storage.
    short* indices = spShortArray_setSize(indicesArray, vertexCount)->items;
    for (int i = 0; i < vertexCount; ++i) {
        indices[i] = static_cast<short>(i);
    }
    spIntArray* isConcaveArray = self->isConcaveArray;
    int* concave = spIntArray_setSize(isConcaveArray, vertexCount)->items;
    for (int i = 0; i < vertexCount; ++i) {
        concave[i] = isConcave(i, vertexCount, vertices, indices);
    }
    spShortArray* triangles = self->triangles;
    spShortArray_clear(triangles);
    // Reserves four entries per triangle although three are used: 8 corners reserve 24 and fill
    // 18.
    spShortArray_ensureCapacity(triangles, vertexCount > 2 ? (vertexCount - 2) << 2 : 0);

    while (vertexCount > 3) {
        // Find an ear tip: a convex corner whose triangle holds no concave corner.
        int previous = vertexCount - 1, i = 0, next = 1;
        while (true) {
            bool ear = false;
            if (!concave[i]) {
                const int p1 = indices[previous] << 1, p2 = indices[i] << 1, p3 = indices[next] << 1;
                const float p1x = vertices[p1], p1y = vertices[p1 + 1];
                const float p2x = vertices[p2], p2y = vertices[p2 + 1];
                const float p3x = vertices[p3], p3y = vertices[p3 + 1];
                ear = true;
                // Walks the corners outside the candidate triangle, from the one after next up to
                // previous. Convex corners are skipped, so the three area tests run just for
                // concave ones.
                for (int ii = (next + 1) % vertexCount; ii != previous; ii = (ii + 1) % vertexCount) {
                    if (!concave[ii]) {
                        continue;
                    }
                    const int v = indices[ii] << 1;
                    const float vx = vertices[v], vy = vertices[v + 1];
                    // The point is inside if it lies on the same side of all three edges. Points
                    // exactly on an edge count as inside, because positiveArea accepts zero.
                    if (positiveArea(p3x, p3y, p1x, p1y, vx, vy) &&
                        positiveArea(p1x, p1y, p2x, p2y, vx, vy) &&
                        positiveArea(p2x, p2y, p3x, p3y, vx, vy)) {
                        ear = false;
                        break;
                    }
                }
            }
            if (ear) {
                break;
            }
            // next wraps to 0 when i reaches the last corner, so by now every corner has been
            // tried.
            if (next == 0) {
                // No ear found (degenerate polygon): cut at the last convex corner, or at the first.
                do {
                    if (!concave[i]) {
                        break;
                    }
                    --i;
                } while (i > 0);
                break;
            }
            previous = i;
            i = next;
            next = (next + 1) % vertexCount;
        }
        // The order previous, tip, next keeps the polygon's winding, and it lets successive ears
        // share a first corner, which the fans in spTriangulator_decompose build on.
        spShortArray_add(triangles, indices[(vertexCount + i - 1) % vertexCount]);
        spShortArray_add(triangles, indices[i]);
        spShortArray_add(triangles, indices[(i + 1) % vertexCount]);
        // Both lists must lose the same position, or the concave flags would no longer match their
        // corners.
        spShortArray_removeAt(indicesArray, i);
        spIntArray_removeAt(isConcaveArray, i);
        --vertexCount;
        // Just the two neighbors of the removed corner have new adjacent corners, so only their
        // flags are recomputed. With five corners, removing position 4 leaves four, and the
        // neighbors are then 3 and, wrapped around, 0.
        const int previousIndex = (vertexCount + i - 1) % vertexCount;
        const int nextIndex = i == vertexCount ? 0 : i;
        concave[previousIndex] = isConcave(previousIndex, vertexCount, vertices, indices);
        concave[nextIndex] = isConcave(nextIndex, vertexCount, vertices, indices);
    }
    // The last three corners form the final triangle, in the same previous, tip, next order as the
    // clipped ears.
    if (vertexCount == 3) {
        spShortArray_add(triangles, indices[2]);
        spShortArray_add(triangles, indices[0]);
        spShortArray_add(triangles, indices[1]);
    }
    return triangles;
}

// Expects triangles as indices into verticesArray. Returns convex polygons as lists of x, y pairs;
// the parallel index lists stay inside the triangulator. An empty triangle list gives an empty
// result.
spArrayFloatArray* spTriangulator_decompose(spTriangulator* self, spFloatArray* verticesArray,
                                            spShortArray* triangles) {
    const float* vertices = verticesArray->items;
    spArrayFloatArray* convexPolygons = self->convexPolygons;
    // Results of the previous call go back to the pool here, so polygons a caller still holds from
    // it will be overwritten.
    for (int i = 0; i < convexPolygons->size; ++i) {
        spArrayFloatArray_add(self->polygonPool, convexPolygons->items[i]);
    }
    spArrayFloatArray_clear(convexPolygons);
    spArrayShortArray* convexPolygonsIndices = self->convexPolygonsIndices;
    for (int i = 0; i < convexPolygonsIndices->size; ++i) {
        spArrayShortArray_add(self->polygonIndicesPool, convexPolygonsIndices->items[i]);
    }
    spArrayShortArray_clear(convexPolygonsIndices);

    spShortArray* polygonIndices = obtainPolygonIndices(self);
    spShortArray_clear(polygonIndices);
    spFloatArray* polygon = obtainPolygon(self);
    spFloatArray_clear(polygon);

    // Merge subsequent triangles that share the first corner into fans while they stay convex.
    int fanBaseIndex = -1, lastWinding = 0;
    const short* trianglesItems = triangles->items;
    for (int i = 0, n = triangles->size; i < n; i += 3) {
        const int t1 = trianglesItems[i] << 1, t2 = trianglesItems[i + 1] << 1,
                  t3 = trianglesItems[i + 2] << 1;
        const float x1 = vertices[t1], y1 = vertices[t1 + 1];
        const float x2 = vertices[t2], y2 = vertices[t2 + 1];
        const float x3 = vertices[t3], y3 = vertices[t3 + 1];
        bool merged = false;
        if (fanBaseIndex == t1) {
            // Offset of the second to last point, so p[o] to p[o + 3] is the polygon's last edge.
            const int o = polygon->size - 4;
            const float* p = polygon->items;
            // The new corner must turn the same way as the fan both after its last edge and on the
            // way back into its first edge. For the clockwise square, the fan 3, 0, 1 accepts
            // corner 2 because both tests give 1, and the two triangles become one polygon.
            const int winding1 = winding(p[o], p[o + 1], p[o + 2], p[o + 3], x3, y3);
            const int winding2 = winding(x3, y3, p[0], p[1], p[2], p[3]);
            if (winding1 == lastWinding && winding2 == lastWinding) {
                spFloatArray_add(polygon, x3);
                spFloatArray_add(polygon, y3);
                // The index lists store offsets into vertices, twice the vertex number: the
                // square's fan is 6, 0, 2, 4.
                spShortArray_add(polygonIndices, static_cast<short>(t3));
                merged = true;
            }
        }
        if (!merged) {
            // Finishes the current polygon before a new one starts. The empty one obtained before
            // the loop goes back to the pool instead, so no empty polygon enters the results.
            if (polygon->size > 0) {
                spArrayFloatArray_add(convexPolygons, polygon);
                // Polygon and index list are added together, since later steps pair them by
                // position.
                spArrayShortArray_add(convexPolygonsIndices, polygonIndices);
            } else {
                spArrayFloatArray_add(self->polygonPool, polygon);
                spArrayShortArray_add(self->polygonIndicesPool, polygonIndices);
            }
            polygon = obtainPolygon(self);
            spFloatArray_clear(polygon);
            const float corners[6] = {x1, y1, x2, y2, x3, y3};
            for (float value : corners) {
                spFloatArray_add(polygon, value);
            }
            polygonIndices = obtainPolygonIndices(self);
            spShortArray_clear(polygonIndices);
            spShortArray_add(polygonIndices, static_cast<short>(t1));
            spShortArray_add(polygonIndices, static_cast<short>(t2));
            spShortArray_add(polygonIndices, static_cast<short>(t3));
            lastWinding = winding(x1, y1, x2, y2, x3, y3);
            fanBaseIndex = t1;
        }
    }
    // The loop stores a polygon when the next one starts, so the last one has to be stored here.
    if (polygon->size > 0) {
        spArrayFloatArray_add(convexPolygons, polygon);
        spArrayShortArray_add(convexPolygonsIndices, polygonIndices);
    } else {
        spArrayFloatArray_add(self->polygonPool, polygon);
        spArrayShortArray_add(self->polygonIndicesPool, polygonIndices);
    }

    // Go through the polygons and merge the remaining triangles into the fans where they stay convex.
    for (int i = 0, n = convexPolygons->size; i < n; ++i) {
        polygonIndices = convexPolygonsIndices->items[i];
        // This polygon was already merged into another one in an earlier round.
        if (polygonIndices->size == 0) {
            continue;
        }
        const int firstIndex = polygonIndices->items[0];
        const int lastIndex = polygonIndices->items[polygonIndices->size - 1];
        polygon = convexPolygons->items[i];
        const int o = polygon->size - 4;
        const float* p = polygon->items;
        float prevPrevX = p[o], prevPrevY = p[o + 1];
        float prevX = p[o + 2], prevY = p[o + 3];
        const float firstX = p[0], firstY = p[1];
        const float secondX = p[2], secondY = p[3];
        const int polygonWinding = winding(prevPrevX, prevPrevY, prevX, prevY, firstX, firstY);
        for (int ii = 0; ii < n; ++ii) {
            if (ii == i) {
                continue;
            }
            spShortArray* otherIndices = convexPolygonsIndices->items[ii];
            // Candidates are single triangles; larger fans and emptied polygons are passed over.
            if (otherIndices->size != 3) {
                continue;
            }
            const int otherFirstIndex = otherIndices->items[0];
            const int otherSecondIndex = otherIndices->items[1];
            const int otherLastIndex = otherIndices->items[2];
            spFloatArray* otherPoly = convexPolygons->items[ii];
            const float x3 = otherPoly->items[otherPoly->size - 2],
                        y3 = otherPoly->items[otherPoly->size - 1];
            // The triangle has to share the edge between the polygon's first and last corner, so
            // that its third corner is the one new point. A polygon with offsets 6, 0, 2 can take
            // the triangle 6, 2, 4 and becomes 6, 0, 2, 4.
            if (otherFirstIndex != firstIndex || otherSecondIndex != lastIndex) {
                continue;
            }
            const int winding1 = winding(prevPrevX, prevPrevY, prevX, prevY, x3, y3);
            const int winding2 = winding(x3, y3, firstX, firstY, secondX, secondY);
            if (winding1 == polygonWinding && winding2 == polygonWinding) {
                // The merged triangle is emptied but stays in place, so positions and the count n
                // remain valid during the scan. The final loop removes it.
                spFloatArray_clear(otherPoly);
                spShortArray_clear(otherIndices);
                spFloatArray_add(polygon, x3);
                spFloatArray_add(polygon, y3);
                spShortArray_add(polygonIndices, static_cast<short>(otherLastIndex));
                prevPrevX = prevX;
                prevPrevY = prevY;
                prevX = x3;
                prevY = y3;
                ii = 0;
            }
        }
    }

    // Remove the polygons emptied by merging.
    for (int i = convexPolygons->size - 1; i >= 0; --i) {
        polygon = convexPolygons->items[i];
        if (polygon->size == 0) {
            spArrayFloatArray_removeAt(convexPolygons, i);
            spArrayFloatArray_add(self->polygonPool, polygon);
            polygonIndices = convexPolygonsIndices->items[i];
            spArrayShortArray_removeAt(convexPolygonsIndices, i);
            spArrayShortArray_add(self->polygonIndicesPool, polygonIndices);
        }
    }
    return convexPolygons;
}
