// Path constraints: bones placed and turned along the cubic bezier path shown by the target slot.
#include "spine/PathConstraint.h"

#include "Internal.h"
#include "spine/Skeleton.h"

#include <cmath>

using namespace spine_detail;

namespace {

// Places a chain of bones along a path and turns, or stretches, them to follow it.
// spPathConstraint_apply first writes the gaps between points into spaces, then
// spPathConstraint_computeWorldPositions walks those gaps along the curves and returns x, y and
// rotation for each point, and apply mixes the result into the bones' world transforms. The
// buffers live in the constraint and are reused by later calls. Bones and target need current
// world transforms before apply runs.
constexpr int kNone = -1, kBefore = -2, kAfter = -3;
constexpr float kEpsilon = 0.00001f;

// Grows a scratch buffer of the constraint to hold at least count floats.
float* ensureBuffer(float*& items, int& capacity, int count) {
    // Growing discards the old contents, so callers must refill the buffer. It never shrinks, and
    // the count fields the callers write back are capacities, not the number of entries in use.
    if (count > capacity) {
        freeArray(items);
        items = newArray<float>(count);
        capacity = count;
    }
    return items;
}

// Extends the path in a straight line before its start. The anchor is at temp[i] and the next
// control point follows it; p is negative, so the point moves backwards while r still faces along
// the path. With anchor (10, 0), control point (20, 0) and p -5 the result is (5, 0) with rotation
// 0.
void addBeforePosition(float p, const float* temp, int i, float* out, int o) {
    const float x1 = temp[i], y1 = temp[i + 1], dx = temp[i + 2] - x1, dy = temp[i + 3] - y1;
    const float r = std::atan2(dy, dx);
    out[o] = x1 + p * std::cos(r);
    out[o + 1] = y1 + p * std::sin(r);
    out[o + 2] = r;
}

// Mirrors addBeforePosition at the far end: temp[i] is the last control point, temp[i + 2] the
// final anchor, and p the distance past that anchor.
void addAfterPosition(float p, const float* temp, int i, float* out, int o) {
    const float x1 = temp[i + 2], y1 = temp[i + 3], dx = x1 - temp[i], dy = y1 - temp[i + 1];
    const float r = std::atan2(dy, dx);
    out[o] = x1 + p * std::cos(r);
    out[o + 1] = y1 + p * std::sin(r);
    out[o + 2] = r;
}

void addCurvePosition(float p, float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2,
                      float y2, float* out, int o, bool tangents) {
    // At p 0 the two points compared for the tangent below coincide and the direction would be
    // lost, so p is nudged just past the start. The same step replaces NaN.
    if (p == 0 || std::isnan(p)) {
        p = 0.0001f;
    }
    const float tt = p * p, ttt = tt * p, u = 1 - p, uu = u * u, uuu = uu * u;
    const float ut = u * p, ut3 = ut * 3, uut3 = u * ut3, utt3 = ut3 * p;
    const float x = x1 * uuu + cx1 * uut3 + cx2 * utt3 + x2 * ttt,
                y = y1 * uuu + cy1 * uut3 + cy2 * utt3 + y2 * ttt;
    out[o] = x;
    out[o + 1] = y;
    if (tangents) {
        // The tangent runs from the quadratic curve through the first three points to the cubic
        // point, both taken at p. That difference is p times a vector along the curve's direction,
        // so for positive p its angle is the tangent's.
        out[o + 2] =
            std::atan2(y - (y1 * uu + cy1 * ut * 2 + cy2 * tt), x - (x1 * uu + cx1 * ut * 2 + cx2 * tt));
    }
}

// Index of the first entry of lengths[0..count) not below p (the last one when p is beyond them all).
int findSegment(const float* lengths, int count, int from, float p) {
    int index = from < 0 ? 0 : from;
    while (index < count - 1 && p > lengths[index]) {
        ++index;
    }
    return index;
}

} // namespace

// The data names bones and the target slot by index; they are resolved here to this skeleton's own
// instances, so its bones and slots must already exist. Position, spacing and mixes are copied, so
// changing them on the constraint leaves the shared data as it was.
spPathConstraint* spPathConstraint_create(spPathConstraintData* data, const spSkeleton* skeleton) {
    auto* self = new spPathConstraint();
    self->data = data;
    self->bonesCount = data->bonesCount;
    self->bones = newArray<spBone*>(self->bonesCount);
    for (int i = 0; i < self->bonesCount; ++i) {
        self->bones[i] = skeleton->bones[data->bones[i]->index];
    }
    self->target = data->target ? skeleton->slots[data->target->index] : nullptr;
    self->position = data->position;
    self->spacing = data->spacing;
    self->rotateMix = data->rotateMix;
    self->translateMix = data->translateMix;
    return self;
}

// Frees the bone pointer array and the scratch buffers, but not the bones, the target or the data,
// which are only referenced.
void spPathConstraint_dispose(spPathConstraint* self) {
    if (!self) {
        return;
    }
    freeArray(self->bones);
    freeArray(self->spaces);
    freeArray(self->positions);
    freeArray(self->world);
    freeArray(self->curves);
    freeArray(self->lengths);
    delete self;
}

// Leaves the bones untouched when there is no target, no path attachment, no positive mix or no
// usable path. Otherwise it changes world values directly, bone by bone in chain order.
void spPathConstraint_apply(spPathConstraint* self) {
    if (!self->target) {
        return;
    }
    spAttachment* attachment = self->target->attachment;
    if (!attachment || attachment->type != SP_ATTACHMENT_PATH) {
        return;
    }
    auto* path = reinterpret_cast<spPathAttachment*>(attachment);
    const float rotateMix = self->rotateMix, translateMix = self->translateMix;
    const bool translate = translateMix > 0, rotate = rotateMix > 0;
    if (!translate && !rotate) {
        return;
    }
    const spPathConstraintData* data = self->data;
    const spSpacingMode spacingMode = data->spacingMode;
    const bool lengthSpacing = spacingMode == SP_SPACING_MODE_LENGTH;
    const spRotateMode rotateMode = data->rotateMode;
    const bool tangents = rotateMode == SP_ROTATE_MODE_TANGENT,
               scale = rotateMode == SP_ROTATE_MODE_CHAIN_SCALE;
    // Tangent mode needs one point per bone. The chain modes aim each bone at the next point, so
    // they need one more for the end of the last bone.
    const int boneCount = self->bonesCount, spacesCount = tangents ? boneCount : boneCount + 1;
    spBone** bones = self->bones;
    int spacesCapacity = self->spacesCount;
    float* spaces = ensureBuffer(self->spaces, spacesCapacity, spacesCount);
    self->spacesCount = spacesCapacity;
    float* lengths = nullptr;
    const float spacing = self->spacing;
    spaces[0] = 0;
    if (scale || lengthSpacing) {
        if (scale) {
            int lengthsCapacity = self->lengthsCount;
            lengths = ensureBuffer(self->lengths, lengthsCapacity, boneCount);
            self->lengthsCount = lengthsCapacity;
        }
        // Entry i + 1 is the gap after bone i. In chain scale mode the loop covers every bone, so
        // lengths is filled completely for use further down.
        for (int i = 0, n = spacesCount - 1; i < n;) {
            spBone* bone = bones[i];
            const float setupLength = bone->data->length;
            // A bone without length would divide by zero below. Its gap of 0 also tells the
            // rotation step to use the path's tangent, because both points coincide.
            if (setupLength < kEpsilon) {
                if (scale) {
                    lengths[i] = 0;
                }
                spaces[++i] = 0;
                continue;
            }
            const float x = setupLength * bone->a, y = setupLength * bone->c;
            const float length = std::sqrt(x * x + y * y);
            if (scale) {
                lengths[i] = length;
            }
            // Multiplies the gap by the bone's world scale. With setup length 50, world length 100
            // and spacing 10, length spacing gives 60 * 100 / 50 = 120, and the other modes give
            // 20.
            spaces[++i] = (lengthSpacing ? setupLength + spacing : spacing) * length / setupLength;
        }
    } else {
        for (int i = 1; i < spacesCount; ++i) {
            spaces[i] = spacing;
        }
    }

    // Reads the gaps just written to self->spaces and, for percent spacing, scales them in place.
    // They must therefore be rebuilt on each apply, as above.
    const float* positions = spPathConstraint_computeWorldPositions(
        self, path, spacesCount, tangents, data->positionMode == SP_POSITION_MODE_PERCENT,
        spacingMode == SP_SPACING_MODE_PERCENT);
    if (!positions) {
        return;
    }
    float boneX = positions[0], boneY = positions[1], offsetRotation = data->offsetRotation;
    bool tip;
    if (offsetRotation == 0) {
        tip = rotateMode == SP_ROTATE_MODE_CHAIN;
    } else {
        tip = false;
        const spBone* p = self->target->bone;
        // A target bone with a negative or zero determinant flips the direction of the offset, so
        // it turns the same way relative to a mirrored target.
        offsetRotation *= p->a * p->d - p->b * p->c > 0 ? kDegRad : -kDegRad;
    }
    for (int i = 0, p = 3; i < boneCount; ++i, p += 3) {
        spBone* bone = bones[i];
        bone->worldX += (boneX - bone->worldX) * translateMix;
        bone->worldY += (boneY - bone->worldY) * translateMix;
        // In tangent mode the last bone reads one point past those computed. The buffer has two
        // extra floats for this, and the values do not affect that bone.
        const float x = positions[p], y = positions[p + 1], dx = x - boneX, dy = y - boneY;
        if (scale) {
            const float length = lengths[i];
            if (length != 0) {
                // Stretches the bone towards the distance between its two points. For distance 60,
                // length 50 and rotateMix 0.5 the factor is (1.2 - 1) * 0.5 + 1 = 1.1. This comes
                // before the rotation, which reads the scaled a and c.
                const float s = (std::sqrt(dx * dx + dy * dy) / length - 1) * rotateMix + 1;
                bone->a *= s;
                bone->c *= s;
            }
        }
        // The next bone starts at this path point unless the tip correction below moves it.
        boneX = x;
        boneY = y;
        if (rotate) {
            const float a = bone->a, b = bone->b, c = bone->c, d = bone->d;
            float r;
            if (tangents) {
                // Points are stored in threes, so p - 1 is the rotation at this bone's own point
                // and p + 2 the one at the next.
                r = positions[p - 1];
            } else if (spaces[i + 1] == 0) {
                r = positions[p + 2];
            } else {
                r = std::atan2(dy, dx);
            }
            r -= std::atan2(c, a);
            if (tip) {
                const float cosine = std::cos(r), sine = std::sin(r);
                const float length = bone->data->length;
                // At full mix this moves the next start from the path point to the real tip of the
                // turned bone, so the chain stays joined even where the bone's length differs from
                // the gap. r is still the full rotation here; the mix is applied through the
                // factor.
                boneX += (length * (cosine * a - sine * c) - dx) * rotateMix;
                boneY += (length * (sine * a + cosine * c) - dy) * rotateMix;
            } else {
                r += offsetRotation;
            }
            // Brings the turn back by a full circle so that a partial mix takes the short way: 200
            // degrees becomes -160, and half of it -80 instead of 100.
            if (r > kPi) {
                r -= kPi2;
            } else if (r < -kPi) {
                r += kPi2;
            }
            r *= rotateMix;
            const float cosine = std::cos(r), sine = std::sin(r);
            bone->a = cosine * a - sine * c;
            bone->b = cosine * b - sine * d;
            bone->c = sine * a + cosine * c;
            bone->d = sine * b + cosine * d;
        }
        // The world values no longer come from the local ones, so the flag is cleared even when
        // only the position was mixed.
        bone->appliedValid = 0;
    }
}

// Fills one x, y, rotation triple per gap and returns the constraint's own buffer, which the next
// call overwrites; callers must not free it. Null means the path has too few vertices or no
// matching stored lengths. Rotation is written for points beyond an open path, for tangents and
// for zero gaps; elsewhere it is left as it was.
float* spPathConstraint_computeWorldPositions(spPathConstraint* self, spPathAttachment* path, int spacesCount,
                                              int tangents, int percentPosition, int percentSpacing) {
    spSlot* target = self->target;
    float position = self->position;
    float* spaces = self->spaces;
    int positionsCapacity = self->positionsCount;
    // The two extra floats let apply read an x and y one point past the end in tangent mode.
    float* out = ensureBuffer(self->positions, positionsCapacity, spacesCount * 3 + 2);
    self->positionsCount = positionsCapacity;
    const bool closed = path->closed != 0;
    // Each knot takes six floats: incoming control point, anchor, outgoing control point.
    // prevCurve remembers which piece is loaded; its special values are negative and so never
    // equal a curve index.
    int verticesLength = path->super.worldVerticesLength, curveCount = verticesLength / 6, prevCurve = kNone;
    spVertexAttachment* vertices = &path->super;
    // An open path needs two knots to form a curve, while a closed one can return to its single
    // knot.
    if (curveCount < 1 || verticesLength < (closed ? 6 : 12)) {
        return nullptr;
    }

    if (!path->constantSpeed) {
        const float* lengths = path->lengths;
        // From here curveCount is the index of the last curve, not a count: three knots give 2
        // when closed and 1 when open. The stored lengths are running totals, so that entry is the
        // whole length.
        curveCount -= closed ? 1 : 2;
        if (curveCount < 0 || curveCount >= path->lengthsLength) {
            return nullptr;
        }
        const float pathLength = lengths[curveCount];
        if (percentPosition) {
            position *= pathLength;
        }
        if (percentSpacing) {
            for (int i = 0; i < spacesCount; ++i) {
                spaces[i] *= pathLength;
            }
        }
        int worldCapacity = self->worldCount;
        float* world = ensureBuffer(self->world, worldCapacity, 8);
        self->worldCount = worldCapacity;
        for (int i = 0, o = 0, curve = 0; i < spacesCount; ++i, o += 3) {
            const float space = spaces[i];
            position += space;
            float p = position;
            if (closed) {
                // fmod keeps the sign of its first operand, hence the correction: on a length of
                // 100, -30 becomes 70.
                p = std::fmod(p, pathLength);
                if (p < 0) {
                    p += pathLength;
                }
                // Wrapping can bring p back to an earlier curve, and findSegment does not search
                // backwards.
                curve = 0;
            } else if (p < 0) {
                if (prevCurve != kBefore) {
                    prevCurve = kBefore;
                    // Starts at float 2 to skip the first knot's incoming control point, which
                    // belongs to no curve of an open path. The load is skipped when the previous
                    // point was also before the start.
                    spVertexAttachment_computeWorldVertices(vertices, target, 2, 4, world, 0, 2);
                }
                addBeforePosition(p, world, 0, out, o);
                continue;
            } else if (p > pathLength) {
                if (prevCurve != kAfter) {
                    prevCurve = kAfter;
                    // The last six floats are the final knot; the first four of them are its
                    // incoming control point and anchor, as addAfterPosition expects.
                    spVertexAttachment_computeWorldVertices(vertices, target, verticesLength - 6, 4, world, 0,
                                                            2);
                }
                addAfterPosition(p - pathLength, world, 0, out, o);
                continue;
            }
            curve = findSegment(lengths, curveCount + 1, curve, p);
            const float length = lengths[curve];
            if (curve == 0) {
                p = length != 0 ? p / length : 0;
            } else {
                const float prev = lengths[curve - 1];
                // Turns the distance into a fraction of this curve: with totals 100 and 250, p 175
                // gives 75 / 150 = 0.5. The fraction is used directly as the curve parameter, so
                // spacing inside a curve is not even.
                p = length != prev ? (p - prev) / (length - prev) : 0;
            }
            if (curve != prevCurve) {
                prevCurve = curve;
                // The closing curve wraps round the vertex array: the last knot's anchor and
                // outgoing control point come first, then the first knot's incoming control point
                // and anchor.
                if (closed && curve == curveCount) {
                    spVertexAttachment_computeWorldVertices(vertices, target, verticesLength - 4, 4, world, 0,
                                                            2);
                    spVertexAttachment_computeWorldVertices(vertices, target, 0, 4, world, 4, 2);
                } else {
                    spVertexAttachment_computeWorldVertices(vertices, target, curve * 6 + 2, 8, world, 0, 2);
                }
            }
            addCurvePosition(p, world[0], world[1], world[2], world[3], world[4], world[5], world[6],
                             world[7], out, o, tangents || (i > 0 && space == 0));
        }
        return out;
    }

    // Constant speed: measure the curves in world space first.
    float* world;
    int worldCapacity = self->worldCount;
    if (closed) {
        // Lays the points out as anchor, two control points, anchor and so on, ending on a copy of
        // the first anchor. Three knots of 18 floats become 20: 16 from float 2 on, the 2 skipped
        // ones, and the repeated anchor.
        verticesLength += 2;
        world = ensureBuffer(self->world, worldCapacity, verticesLength);
        spVertexAttachment_computeWorldVertices(vertices, target, 2, verticesLength - 4, world, 0, 2);
        spVertexAttachment_computeWorldVertices(vertices, target, 0, 2, world, verticesLength - 4, 2);
        world[verticesLength - 2] = world[0];
        world[verticesLength - 1] = world[1];
    } else {
        // Dropping the outer control point at each end leaves 14 of 18 floats, which is two curves
        // of 6 plus the closing anchor.
        --curveCount;
        verticesLength -= 4;
        world = ensureBuffer(self->world, worldCapacity, verticesLength);
        spVertexAttachment_computeWorldVertices(vertices, target, 2, verticesLength, world, 0, 2);
    }
    self->worldCount = worldCapacity;

    int curvesCapacity = self->curvesCount;
    float* curves = ensureBuffer(self->curves, curvesCapacity, curveCount);
    self->curvesCount = curvesCapacity;
    float pathLength = 0;
    float x1 = world[0], y1 = world[1], cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0, x2 = 0, y2 = 0;
    float tmpx, tmpy, dddfx, dddfy, ddfx, ddfy, dfx, dfy;
    for (int i = 0, w = 2; i < curveCount; ++i, w += 6) {
        cx1 = world[w];
        cy1 = world[w + 1];
        cx2 = world[w + 2];
        cy2 = world[w + 3];
        x2 = world[w + 4];
        y2 = world[w + 5];
        // Measures the curve as four chords by forward differences with a step of 1/4, so each
        // chord needs only additions. The factors follow from the step: 0.75 is 3/4, 0.1875 is
        // 3/16 and 0.09375 is 6/64.
        tmpx = (x1 - cx1 * 2 + cx2) * 0.1875f;
        tmpy = (y1 - cy1 * 2 + cy2) * 0.1875f;
        dddfx = ((cx1 - cx2) * 3 - x1 + x2) * 0.09375f;
        dddfy = ((cy1 - cy2) * 3 - y1 + y2) * 0.09375f;
        ddfx = tmpx * 2 + dddfx;
        ddfy = tmpy * 2 + dddfy;
        dfx = (cx1 - x1) * 0.75f + tmpx + dddfx * 0.16666667f;
        dfy = (cy1 - y1) * 0.75f + tmpy + dddfy * 0.16666667f;
        pathLength += std::sqrt(dfx * dfx + dfy * dfy);
        dfx += ddfx;
        dfy += ddfy;
        ddfx += dddfx;
        ddfy += dddfy;
        pathLength += std::sqrt(dfx * dfx + dfy * dfy);
        dfx += ddfx;
        dfy += ddfy;
        pathLength += std::sqrt(dfx * dfx + dfy * dfy);
        // The last step folds in the increment of ddfx that the earlier steps apply separately.
        dfx += ddfx + dddfx;
        dfy += ddfy + dddfy;
        pathLength += std::sqrt(dfx * dfx + dfy * dfy);
        // Running totals, so the last entry equals pathLength and findSegment can search them.
        curves[i] = pathLength;
        x1 = x2;
        y1 = y2;
    }
    if (percentPosition) {
        position *= pathLength;
    }
    if (percentSpacing) {
        for (int i = 0; i < spacesCount; ++i) {
            spaces[i] *= pathLength;
        }
    }
    float* segments = self->segments;
    float curveLength = 0;
    for (int i = 0, o = 0, curve = 0, segment = 0; i < spacesCount; ++i, o += 3) {
        const float space = spaces[i];
        position += space;
        float p = position;
        if (closed) {
            p = std::fmod(p, pathLength);
            if (p < 0) {
                p += pathLength;
            }
            curve = 0;
        } else if (p < 0) {
            // The whole path stays in world here, so points beyond either end need no reload and
            // leave prevCurve alone.
            addBeforePosition(p, world, 0, out, o);
            continue;
        } else if (p > pathLength) {
            addAfterPosition(p - pathLength, world, verticesLength - 4, out, o);
            continue;
        }
        curve = findSegment(curves, curveCount, curve, p);
        const float length = curves[curve];
        if (curve == 0) {
            p = length != 0 ? p / length : 0;
        } else {
            const float prev = curves[curve - 1];
            p = length != prev ? (p - prev) / (length - prev) : 0;
        }
        // Consecutive points on one curve share its control points and segment table. prevCurve
        // starts as kNone, so the first point on a curve replaces the values left over from
        // measuring.
        if (curve != prevCurve) {
            prevCurve = curve;
            const int ii = curve * 6;
            x1 = world[ii];
            y1 = world[ii + 1];
            cx1 = world[ii + 2];
            cy1 = world[ii + 3];
            cx2 = world[ii + 4];
            cy2 = world[ii + 5];
            x2 = world[ii + 6];
            y2 = world[ii + 7];
            // The same forward differences with a step of 1/10 (0.3, 0.03 and 0.006), giving
            // running totals for ten chords.
            tmpx = (x1 - cx1 * 2 + cx2) * 0.03f;
            tmpy = (y1 - cy1 * 2 + cy2) * 0.03f;
            dddfx = ((cx1 - cx2) * 3 - x1 + x2) * 0.006f;
            dddfy = ((cy1 - cy2) * 3 - y1 + y2) * 0.006f;
            ddfx = tmpx * 2 + dddfx;
            ddfy = tmpy * 2 + dddfy;
            dfx = (cx1 - x1) * 0.3f + tmpx + dddfx * 0.16666667f;
            dfy = (cy1 - y1) * 0.3f + tmpy + dddfy * 0.16666667f;
            curveLength = std::sqrt(dfx * dfx + dfy * dfy);
            segments[0] = curveLength;
            for (int s = 1; s < 8; ++s) {
                dfx += ddfx;
                dfy += ddfy;
                ddfx += dddfx;
                ddfy += dddfy;
                curveLength += std::sqrt(dfx * dfx + dfy * dfy);
                segments[s] = curveLength;
            }
            dfx += ddfx;
            dfy += ddfy;
            curveLength += std::sqrt(dfx * dfx + dfy * dfy);
            segments[8] = curveLength;
            dfx += ddfx + dddfx;
            dfy += ddfy + dddfy;
            curveLength += std::sqrt(dfx * dfx + dfy * dfy);
            segments[9] = curveLength;
            segment = 0;
        }
        // p is a fraction of the curve as measured with four chords; multiplying by the ten-chord
        // length makes it comparable with the segments table.
        p *= curveLength;
        segment = findSegment(segments, 10, segment, p);
        const float segmentLength = segments[segment];
        if (segment == 0) {
            p = segmentLength != 0 ? p / segmentLength : 0;
        } else {
            const float prev = segments[segment - 1];
            // Counts in tenths of the curve parameter: halfway through segment 3 gives 3.5, which
            // the call below turns into 0.35. Interpolating between table entries is what keeps
            // the distances nearly even along the curve.
            p = segment + (segmentLength != prev ? (p - prev) / (segmentLength - prev) : 0);
        }
        // A zero gap also asks for the tangent, because apply reads the rotation instead of the
        // angle between two equal points.
        addCurvePosition(p * 0.1f, x1, y1, cx1, cy1, cx2, cy2, x2, y2, out, o,
                         tangents || (i > 0 && space == 0));
    }
    return out;
}
