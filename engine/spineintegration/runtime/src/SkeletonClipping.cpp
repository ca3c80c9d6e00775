// Clipping of triangles against a clipping attachment's polygon (convex pieces, clockwise), with texture
// coordinates interpolated over each cut triangle.
#include "spine/SkeletonClipping.h"

#include <algorithm>

namespace {

// Reverses the vertex order in place when the shoelace sum, which is twice the signed area, is not
// negative. With y pointing up, the corners (0,0), (1,0), (1,1), (0,1) sum to 2 and become (0,1),
// (1,1), (1,0), (0,0). Arrays with fewer than three corners are left alone.
void makeClockwise(spFloatArray* polygon) {
    float* vertices = polygon->items;
    const int length = polygon->size;
    if (length < 6) {
        return;
    }
    // The edge from the last corner back to the first is added up front, because the loop covers
    // only neighbouring pairs.
    float area = vertices[length - 2] * vertices[1] - vertices[0] * vertices[length - 1];
    for (int i = 0, n = length - 3; i < n; i += 2) {
        const float p1x = vertices[i], p1y = vertices[i + 1], p2x = vertices[i + 2], p2y = vertices[i + 3];
        area += p1x * p2y - p2x * p1y;
    }
    if (area < 0) {
        return;
    }
    // Swaps whole x,y pairs from both ends towards the middle, so a coordinate never parts from
    // its partner. With an odd number of corners the middle one is swapped with itself.
    for (int i = 0, lastX = length - 2, n = length >> 1; i < n; i += 2) {
        const float x = vertices[i], y = vertices[i + 1];
        const int other = lastX - i;
        vertices[i] = vertices[other];
        vertices[i + 1] = vertices[other + 1];
        vertices[other] = x;
        vertices[other + 1] = y;
    }
}

// Clips one triangle against a convex clockwise polygon (its first vertex repeated at the end). Returns false
// when the triangle lies entirely inside (output untouched); otherwise output holds the clipped polygon,
// empty when nothing is left.
bool clip(spSkeletonClipping* self, float x1, float y1, float x2, float y2, float x3, float y3,
          spFloatArray* clippingArea, spFloatArray* output) {
    spFloatArray* originalOutput = output;
    bool clipped = false;
    spFloatArray* input;
    // The buffers trade roles after each clip edge but the last, so the starting choice decides
    // where the result lands. A closed triangle has 8 floats and 3 edges, hence two swaps, and
    // starts by writing to output. A closed quad has 10 floats and 4 edges, hence three swaps, and
    // starts by writing to scratch. Both finish in output.
    if (clippingArea->size % 4 >= 2) {
        input = output;
        output = self->scratch;
    } else {
        input = self->scratch;
    }
    spFloatArray_clear(input);
    // The first corner is repeated at the end so that the third side of the triangle is walked
    // like the others.
    const float triangle[8] = {x1, y1, x2, y2, x3, y3, x1, y1};
    for (float value : triangle) {
        spFloatArray_add(input, value);
    }
    spFloatArray_clear(output);
    const float* clippingVertices = clippingArea->items;
    // Offset of the last edge's first point: the final four floats are the last corner and the
    // repeated first one.
    const int clippingVerticesLast = clippingArea->size - 4;
    // Each pass cuts the remaining shape by one polygon edge and hands the result to the next
    // pass, so what survives them all lies inside every edge.
    for (int i = 0;; i += 2) {
        const float edgeX = clippingVertices[i], edgeY = clippingVertices[i + 1];
        const float edgeX2 = clippingVertices[i + 2], edgeY2 = clippingVertices[i + 3];
        const float deltaX = edgeX - edgeX2, deltaY = edgeY - edgeY2;
        const float* inputVertices = input->items;
        const int inputVerticesLength = input->size - 2, outputStart = output->size;
        for (int ii = 0; ii < inputVerticesLength; ii += 2) {
            const float inputX = inputVertices[ii], inputY = inputVertices[ii + 1];
            const float inputX2 = inputVertices[ii + 2], inputY2 = inputVertices[ii + 3];
            // Positive means the point is on the inner side of the edge, which holds only for
            // clockwise polygons. For the edge (0,1) to (1,1), the point (0.5,0) gives (-1)*(0-1)
            // = 1, so it is inside. A point exactly on the edge gives 0 and counts as outside.
            const bool side2 = deltaX * (inputY2 - edgeY2) - deltaY * (inputX2 - edgeX2) > 0;
            if (deltaX * (inputY - edgeY2) - deltaY * (inputX - edgeX2) > 0) {
                // A side that stays inside adds just its end point, as its start was added by the
                // side before it. The continue also skips setting the clipped flag.
                if (side2) {
                    spFloatArray_add(output, inputX2);
                    spFloatArray_add(output, inputY2);
                    continue;
                }
                // The side leaves the inner area, so only the crossing point is kept. It is found
                // as a fraction ua along the clip edge; if the lines are parallel, s is 0 and the
                // edge's start point is used.
                const float c0 = inputY2 - inputY, c2 = inputX2 - inputX;
                const float s = c0 * (edgeX2 - edgeX) - c2 * (edgeY2 - edgeY);
                const float ua = s != 0 ? (c2 * (edgeY - inputY) - c0 * (edgeX - inputX)) / s : 0;
                spFloatArray_add(output, edgeX + (edgeX2 - edgeX) * ua);
                spFloatArray_add(output, edgeY + (edgeY2 - edgeY) * ua);
            } else if (side2) {
                const float c0 = inputY2 - inputY, c2 = inputX2 - inputX;
                const float s = c0 * (edgeX2 - edgeX) - c2 * (edgeY2 - edgeY);
                const float ua = s != 0 ? (c2 * (edgeY - inputY) - c0 * (edgeX - inputX)) / s : 0;
                spFloatArray_add(output, edgeX + (edgeX2 - edgeX) * ua);
                spFloatArray_add(output, edgeY + (edgeY2 - edgeY) * ua);
                spFloatArray_add(output, inputX2);
                spFloatArray_add(output, inputY2);
            }
            // Reached for every side that is not wholly inside, including one wholly outside,
            // which adds no points.
            clipped = true;
        }
        // This edge left nothing, so no later edge can bring anything back. The caller's array may
        // be serving as the input buffer at this point and must be emptied to signal that.
        if (outputStart == output->size) {
            spFloatArray_clear(originalOutput);
            return true;
        }
        // Closes the outline again, since the next pass reads its sides as consecutive point
        // pairs.
        spFloatArray_add(output, output->items[0]);
        spFloatArray_add(output, output->items[1]);
        if (i == clippingVerticesLast) {
            break;
        }
        spFloatArray* temp = output;
        output = input;
        spFloatArray_clear(output);
        input = temp;
    }
    if (originalOutput != output) {
        spFloatArray_clear(originalOutput);
        spFloatArray_addAllValues(originalOutput, output->items, 0, output->size - 2);
    } else {
        // Drops the repeated closing point, so the caller gets each corner once.
        spFloatArray_setSize(originalOutput, originalOutput->size - 2);
    }
    return clipped;
}

} // namespace

spSkeletonClipping* spSkeletonClipping_create(void) {
    // The parentheses value-initialise the struct. Nothing below sets clipAttachment or
    // clippingPolygons, yet clipStart and clipTriangles test them for null.
    auto* self = new spSkeletonClipping();
    self->triangulator = spTriangulator_create();
    self->clippingPolygon = spFloatArray_create(128);
    self->clipOutput = spFloatArray_create(128);
    self->clippedVertices = spFloatArray_create(128);
    self->clippedUVs = spFloatArray_create(128);
    self->clippedTriangles = spUnsignedShortArray_create(128);
    self->scratch = spFloatArray_create(128);
    return self;
}

// Accepts null. The clippingPolygons list is not released here because it comes from the
// triangulator, and clipEnd2 likewise only drops the pointer.
void spSkeletonClipping_dispose(spSkeletonClipping* self) {
    if (!self) {
        return;
    }
    spTriangulator_dispose(self->triangulator);
    spFloatArray_dispose(self->clippingPolygon);
    spFloatArray_dispose(self->clipOutput);
    spFloatArray_dispose(self->clippedVertices);
    spFloatArray_dispose(self->clippedUVs);
    spUnsignedShortArray_dispose(self->clippedTriangles);
    spFloatArray_dispose(self->scratch);
    delete self;
}

// Prepares the convex pieces used by clipTriangles and returns how many there are. Clipping does
// not nest: while one attachment is active, a further start returns 0 and changes nothing.
int spSkeletonClipping_clipStart(spSkeletonClipping* self, spSlot* slot, spClippingAttachment* clip) {
    if (self->clipAttachment || !clip) {
        return 0;
    }
    // Counts floats, not corners, so 6 stands for three x,y pairs.
    const int n = clip->super.worldVerticesLength;
    if (n < 6) {
        return 0; // fewer than three corners clip nothing sensible
    }
    self->clipAttachment = clip;
    float* vertices = spFloatArray_setSize(self->clippingPolygon, n)->items;
    spVertexAttachment_computeWorldVertices(&clip->super, slot, 0, n, vertices, 0, 2);
    makeClockwise(self->clippingPolygon);
    spShortArray* triangles = spTriangulator_triangulate(self->triangulator, self->clippingPolygon);
    self->clippingPolygons = spTriangulator_decompose(self->triangulator, self->clippingPolygon, triangles);
    for (int i = 0; i < self->clippingPolygons->size; ++i) {
        spFloatArray* polygon = self->clippingPolygons->items[i];
        // The inside test in clip depends on the winding, so each piece is put in order separately
        // before it is closed. A piece with four corners grows from 8 to 10 floats.
        makeClockwise(polygon);
        spFloatArray_add(polygon, polygon->items[0]);
        spFloatArray_add(polygon, polygon->items[1]);
    }
    return self->clippingPolygons->size;
}

// Can be called for any slot; clipping stops only at the one whose data is the attachment's end
// slot.
void spSkeletonClipping_clipEnd(spSkeletonClipping* self, spSlot* slot) {
    if (self->clipAttachment && self->clipAttachment->endSlot == slot->data) {
        spSkeletonClipping_clipEnd2(self);
    }
}

// Ends clipping whatever the slot. It also empties the clipped results, so they have to be
// consumed before this call.
void spSkeletonClipping_clipEnd2(spSkeletonClipping* self) {
    if (!self->clipAttachment) {
        return;
    }
    self->clipAttachment = nullptr;
    self->clippingPolygons = nullptr;
    spFloatArray_clear(self->clippedVertices);
    spFloatArray_clear(self->clippedUVs);
    spUnsignedShortArray_clear(self->clippedTriangles);
    spFloatArray_clear(self->clippingPolygon);
}

int spSkeletonClipping_isClipping(spSkeletonClipping* self) {
    return self->clipAttachment != nullptr;
}

// Fills clippedVertices, clippedUVs and clippedTriangles, replacing the results of the previous
// call. The stride is the number of floats per vertex and applies to both vertices and uvs, while
// the results are packed as plain pairs. The indices written count from 0 within this call's
// output.
void spSkeletonClipping_clipTriangles(spSkeletonClipping* self, float* vertices, int verticesLength,
                                      unsigned short* triangles, int trianglesLength, float* uvs,
                                      int stride) {
    spFloatArray* clipOutput = self->clipOutput;
    spFloatArray* clippedVertices = self->clippedVertices;
    spFloatArray* clippedUVs = self->clippedUVs;
    spUnsignedShortArray* clippedTriangles = self->clippedTriangles;
    spFloatArray_clear(clippedVertices);
    spFloatArray_clear(clippedUVs);
    spUnsignedShortArray_clear(clippedTriangles);
    if (!self->clippingPolygons) {
        return;
    }
    spFloatArray** polygons = self->clippingPolygons->items;
    const int polygonsCount = self->clippingPolygons->size;
    const int vertexCount = stride > 0 ? verticesLength / stride : 0;
    int index = 0;
    for (int i = 0; i + 2 < trianglesLength; i += 3) {
        if (triangles[i] >= vertexCount || triangles[i + 1] >= vertexCount ||
            triangles[i + 2] >= vertexCount) {
            continue; // an index outside the given vertices
        }
        int vertexOffset = triangles[i] * stride;
        const float x1 = vertices[vertexOffset], y1 = vertices[vertexOffset + 1];
        const float u1 = uvs[vertexOffset], v1 = uvs[vertexOffset + 1];
        vertexOffset = triangles[i + 1] * stride;
        const float x2 = vertices[vertexOffset], y2 = vertices[vertexOffset + 1];
        const float u2 = uvs[vertexOffset], v2 = uvs[vertexOffset + 1];
        vertexOffset = triangles[i + 2] * stride;
        const float x3 = vertices[vertexOffset], y3 = vertices[vertexOffset + 1];
        const float u3 = uvs[vertexOffset], v3 = uvs[vertexOffset + 1];
        // A triangle reaching over several convex pieces yields a separate polygon for each piece
        // it overlaps.
        for (int p = 0; p < polygonsCount; ++p) {
            // One offset serves both vertices and UVs, because the two arrays always grow by the
            // same amount.
            int s = clippedVertices->size;
            if (clip(self, x1, y1, x2, y2, x3, y3, polygons[p], clipOutput)) {
                const int clipOutputLength = clipOutput->size;
                if (clipOutputLength == 0) {
                    continue;
                }
                // Terms for barycentric weights, fixed for the whole triangle. For corners (0,0),
                // (4,0), (0,4) the denominator is 16, and the point (2,0) gets a = 0.5, b = 0.5, c
                // = 0, halfway between the first two corners. A triangle without area gets d = 0,
                // so every point takes the third corner's UV.
                const float d0 = y2 - y3, d1 = x3 - x2, d2 = x1 - x3, d4 = y3 - y1;
                const float denominator = d0 * d2 + d1 * (y1 - y3);
                const float d = denominator != 0 ? 1 / denominator : 0;
                int clipOutputCount = clipOutputLength >> 1;
                const float* clipOutputItems = clipOutput->items;
                float* clippedVerticesItems =
                    spFloatArray_setSize(clippedVertices, s + clipOutputCount * 2)->items;
                float* clippedUVsItems = spFloatArray_setSize(clippedUVs, s + clipOutputCount * 2)->items;
                for (int ii = 0; ii < clipOutputLength; ii += 2) {
                    const float x = clipOutputItems[ii], y = clipOutputItems[ii + 1];
                    clippedVerticesItems[s] = x;
                    clippedVerticesItems[s + 1] = y;
                    const float c0 = x - x3, c1 = y - y3;
                    const float a = (d0 * c0 + d1 * c1) * d;
                    const float b = (d4 * c0 + d2 * c1) * d;
                    const float c = 1 - a - b;
                    clippedUVsItems[s] = u1 * a + u2 * b + u3 * c;
                    clippedUVsItems[s + 1] = v1 * a + v2 * b + v3 * c;
                    s += 2;
                }
                s = clippedTriangles->size;
                unsigned short* clippedTrianglesItems =
                    spUnsignedShortArray_setSize(clippedTriangles, s + 3 * (clipOutputCount - 2))->items;
                // The clipped polygon is convex, so a fan around its first vertex covers it with
                // two fewer triangles than it has vertices. Five vertices starting at index 10
                // give 10,11,12, then 10,12,13, then 10,13,14.
                --clipOutputCount;
                for (int ii = 1; ii < clipOutputCount; ++ii) {
                    clippedTrianglesItems[s] = static_cast<unsigned short>(index);
                    clippedTrianglesItems[s + 1] = static_cast<unsigned short>(index + ii);
                    clippedTrianglesItems[s + 2] = static_cast<unsigned short>(index + ii + 1);
                    s += 3;
                }
                // The count was lowered by one for the fan, so the 1 restores the full number of
                // vertices added.
                index += clipOutputCount + 1;
            } else {
                // The triangle lies wholly inside this piece, so its corners and UVs are copied
                // unchanged and clipOutput is not read.
                float* clippedVerticesItems = spFloatArray_setSize(clippedVertices, s + 3 * 2)->items;
                float* clippedUVsItems = spFloatArray_setSize(clippedUVs, s + 3 * 2)->items;
                const float corners[6] = {x1, y1, x2, y2, x3, y3};
                const float cornerUVs[6] = {u1, v1, u2, v2, u3, v3};
                std::copy(corners, corners + 6, clippedVerticesItems + s);
                std::copy(cornerUVs, cornerUVs + 6, clippedUVsItems + s);
                s = clippedTriangles->size;
                unsigned short* clippedTrianglesItems =
                    spUnsignedShortArray_setSize(clippedTriangles, s + 3)->items;
                clippedTrianglesItems[s] = static_cast<unsigned short>(index);
                clippedTrianglesItems[s + 1] = static_cast<unsigned short>(index + 1);
                clippedTrianglesItems[s + 2] = static_cast<unsigned short>(index + 2);
                index += 3;
                // The convex pieces divide the polygon without overlapping, so no other piece can
                // hold any part of this triangle.
                break;
            }
        }
    }
}
