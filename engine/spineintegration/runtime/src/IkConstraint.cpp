// Inverse kinematics for one bone (aim) and two bones (bend to reach).
#include "spine/IkConstraint.h"

#include "Internal.h"
#include "spine/Skeleton.h"

#include <cmath>

using namespace spine_detail;

namespace {

// The parent's world transform, or the skeleton's placement for a root bone.
struct ParentFrame {
    float a, b, c, d, worldX, worldY;
};

ParentFrame parentFrameOf(const spBone* bone) {
    if (bone->parent) {
        const spBone* p = bone->parent;
        return ParentFrame{p->a, p->b, p->c, p->d, p->worldX, p->worldY};
    }
    // An identity matrix has determinant 1, so the solvers can invert the frame of a root like any
    // other.
    return ParentFrame{1, 0, 0, 1, bone->skeleton->x, bone->skeleton->y};
}

} // namespace

// Looks bones up by the index in their setup data, so the skeleton's bones array must already be
// filled in that order. Mix and bend direction are copied, which lets each instance change them
// without touching the shared data.
spIkConstraint* spIkConstraint_create(spIkConstraintData* data, const spSkeleton* skeleton) {
    auto* self = new spIkConstraint();
    self->data = data;
    self->bendDirection = data->bendDirection;
    self->mix = data->mix;
    self->bonesCount = data->bonesCount;
    self->bones = newArray<spBone*>(self->bonesCount);
    for (int i = 0; i < self->bonesCount; ++i) {
        self->bones[i] = skeleton->bones[data->bones[i]->index];
    }
    self->target = data->target ? skeleton->bones[data->target->index] : nullptr;
    return self;
}

void spIkConstraint_dispose(spIkConstraint* self) {
    if (self) {
        freeArray(self->bones);
        delete self;
    }
}

// Aims at the target's world position, so the target must have been updated first. Without a
// target, or with a bone count other than 1 or 2, nothing happens. Results go into the applied
// values and the world matrix, not into the local pose.
void spIkConstraint_apply(spIkConstraint* self) {
    if (!self->target) {
        return;
    }
    switch (self->bonesCount) {
    case 1:
        spIkConstraint_apply1(self->bones[0], self->target->worldX, self->target->worldY, self->mix);
        break;
    case 2:
        spIkConstraint_apply2(self->bones[0], self->bones[1], self->target->worldX, self->target->worldY,
                              self->bendDirection, self->mix);
        break;
    default:
        break;
    }
}

// Moves the target into the parent's space, relative to the bone's position, and takes its angle
// less the present rotation and shear. The share alpha of that difference is added to the
// rotation.
void spIkConstraint_apply1(spBone* bone, float targetX, float targetY, float alpha) {
    if (!bone->appliedValid) {
        spBone_updateAppliedTransform(bone);
    }
    const ParentFrame p = parentFrameOf(bone);
    const float id = 1 / (p.a * p.d - p.b * p.c);
    const float x = targetX - p.worldX, y = targetY - p.worldY;
    const float tx = (x * p.d - y * p.b) * id - bone->ax, ty = (y * p.a - x * p.c) * id - bone->ay;
    float rotationIK = atan2Deg(ty, tx) - bone->ashearX - bone->arotation;
    // A negative X scale makes the bone point backwards, so half a turn is added.
    if (bone->ascaleX < 0) {
        rotationIK += 180;
    }
    // Takes the shorter way round. From 170 degrees to a target at -170 the difference is -340,
    // which becomes 20; with alpha 0.5 the bone ends at 180 instead of swinging back to 0.
    if (rotationIK > 180) {
        rotationIK -= 360;
    } else if (rotationIK < -180) {
        rotationIK += 360;
    }
    spBone_updateWorldTransformWith(bone, bone->ax, bone->ay, bone->arotation + rotationIK * alpha,
                                    bone->ascaleX, bone->ascaleY, bone->ashearX, bone->ashearY);
}

void spIkConstraint_apply2(spBone* parent, spBone* child, float targetX, float targetY, int bendDir,
                           float alpha) {
    // With no mix the parent is left as it is and the child is posed from its local values.
    if (alpha == 0) {
        spBone_updateWorldTransform(child);
        return;
    }
    // The solver works on applied values, which are out of date after a world rotation.
    if (!parent->appliedValid) {
        spBone_updateAppliedTransform(parent);
    }
    if (!child->appliedValid) {
        spBone_updateAppliedTransform(child);
    }
    const float px = parent->ax, py = parent->ay;
    float psx = parent->ascaleX, psy = parent->ascaleY, csx = child->ascaleX;
    int os1, os2, s2;
    // The solver needs positive scales. Each negative X scale is made up for by a half turn in os1
    // or os2, and s2 records whether the parent mirrors the child's turning direction; two
    // negative parent scales cancel.
    if (psx < 0) {
        psx = -psx;
        os1 = 180;
        s2 = -1;
    } else {
        os1 = 0;
        s2 = 1;
    }
    if (psy < 0) {
        psy = -psy;
        s2 = -s2;
    }
    if (csx < 0) {
        csx = -csx;
        os2 = 180;
    } else {
        os2 = 0;
    }
    const float cx = child->ax;
    float cy, cwx, cwy, a = parent->a, b = parent->b, c = parent->c, d = parent->d;
    // With equal parent scales the child's tip moves on a circle, otherwise on an ellipse. The
    // ellipse solution needs the child on the parent's X axis, so cy becomes 0 there and is also
    // used when the child is posed at the end.
    const bool u = std::fabs(psx - psy) <= 0.0001f;
    if (!u) {
        cy = 0;
        cwx = a * cx + parent->worldX;
        cwy = c * cx + parent->worldY;
    } else {
        cy = child->ay;
        cwx = a * cx + b * cy + parent->worldX;
        cwy = c * cx + d * cy + parent->worldY;
    }
    const ParentFrame pp = parentFrameOf(parent);
    a = pp.a;
    b = pp.b;
    c = pp.c;
    d = pp.d;
    const float id = 1 / (a * d - b * c);
    float x = targetX - pp.worldX, y = targetY - pp.worldY;
    // Target and child origin are both expressed in the space of the parent's own parent, measured
    // from the parent bone's origin; l1 is then the length of the first segment.
    const float tx = (x * d - y * b) * id - px, ty = (y * a - x * c) * id - py;
    x = cwx - pp.worldX;
    y = cwy - pp.worldY;
    const float dx = (x * d - y * b) * id - px, dy = (y * a - x * c) * id - py;
    const float l1 = std::sqrt(dx * dx + dy * dy);
    float l2 = child->data->length * csx, a1, a2;
    if (l1 < 0.0001f) {
        // The child sits on the parent's origin: only the parent can aim.
        spIkConstraint_apply1(parent, targetX, targetY, alpha);
        // Posed after the parent, whose new matrix it multiplies, and with rotation 0.
        spBone_updateWorldTransformWith(child, cx, cy, 0, child->ascaleX, child->ascaleY, child->ashearX,
                                        child->ashearY);
        return;
    }
    if (u) {
        l2 *= psx;
        // The law of cosines gives the bend: with l1 = l2 = 1 and a target at (1, 1), the cosine
        // is (2 - 1 - 1) / 2 = 0, a bend of 90 degrees.
        float cosine = (tx * tx + ty * ty - l1 * l1 - l2 * l2) / (2 * l1 * l2);
        // Keeps acos within its domain when the target is out of reach. At distance 3 with both
        // lengths 1 the value 3.5 becomes 1, and the chain is stretched straight.
        if (cosine < -1) {
            cosine = -1;
        } else if (cosine > 1) {
            cosine = 1;
        }
        a2 = std::acos(cosine) * bendDir;
        // From here a and b are the tip's position with the parent unrotated, and a1 is the angle
        // from that tip to the target. For the target (1, 1) above the tip is already at (1, 1),
        // so a1 = 0.
        a = l1 + l2 * cosine;
        b = l2 * std::sin(a2);
        a1 = std::atan2(ty * a - tx * b, tx * a + ty * b);
    } else {
        // Now a and b are the half axes of the ellipse the tip follows, centred l1 along the X
        // axis. The quadratic with c2, c1 and c finds the x where it meets the circle through the
        // target.
        a = psx * l2;
        b = psy * l2;
        const float aa = a * a, bb = b * b, dd = tx * tx + ty * ty, ta = std::atan2(ty, tx);
        c = bb * l1 * l1 + aa * dd - aa * bb;
        const float c1 = -2 * bb * l1, c2 = bb - aa;
        d = c1 * c1 - 4 * c2 * c;
        bool solved = false;
        if (d >= 0) {
            float q = std::sqrt(d);
            // Giving q the sign of c1 avoids subtracting two nearly equal numbers, which would
            // lose precision.
            if (c1 < 0) {
                q = -q;
            }
            q = -(c1 + q) / 2;
            const float r0 = q / c2, r1 = c / q;
            // If the root nearer to zero lies outside the circle, the other one does too, so only
            // this one is tested.
            const float r = std::fabs(r0) < std::fabs(r1) ? r0 : r1;
            if (r * r <= dd) {
                y = std::sqrt(dd - r * r) * bendDir;
                a1 = ta - std::atan2(y, r);
                // Dividing by the parent's scales turns the point on the ellipse back into the
                // child's angle before scaling.
                a2 = std::atan2(y / psy, (r - l1) / psx);
                solved = true;
            }
        }
        // The curves do not meet, so the nearest and farthest points of the ellipse are found. The
        // search starts with its two ends on the X axis, at angles pi and 0, and adds the point
        // where the distance has another extreme, if there is one.
        if (!solved) {
            float minAngle = kPi, minX = l1 - a, minDist = minX * minX, minY = 0;
            float maxAngle = 0, maxX = l1 + a, maxDist = maxX * maxX, maxY = 0;
            c = -a * l1 / (aa - bb);
            if (c >= -1 && c <= 1) {
                c = std::acos(c);
                x = a * std::cos(c) + l1;
                y = b * std::sin(c);
                d = x * x + y * y;
                if (d < minDist) {
                    minAngle = c;
                    minDist = d;
                    minX = x;
                    minY = y;
                }
                if (d > maxDist) {
                    maxAngle = c;
                    maxDist = d;
                    maxX = x;
                    maxY = y;
                }
            }
            // A target nearer than the midpoint of the squared distances takes the nearest point,
            // and one farther away the farthest.
            if (dd <= (minDist + maxDist) / 2) {
                a1 = ta - std::atan2(minY * bendDir, minX);
                a2 = minAngle * bendDir;
            } else {
                a1 = ta - std::atan2(maxY * bendDir, maxX);
                a2 = maxAngle * bendDir;
            }
        }
    }
    // The solver treats the first segment as lying along the parent's X axis. This is the angle of
    // the child's actual offset from that axis, taken off the parent and given back to the child.
    const float os = std::atan2(cy, cx) * s2;
    float rotation = parent->arotation;
    a1 = (a1 - os) * kRadDeg + os1 - rotation;
    if (a1 > 180) {
        a1 -= 360;
    } else if (a1 < -180) {
        a1 += 360;
    }
    // The parent must be posed before the child, whose world matrix is built from it. It is posed
    // without shear, which the solution does not account for.
    spBone_updateWorldTransformWith(parent, px, py, rotation + a1 * alpha, parent->ascaleX, parent->ascaleY,
                                    0, 0);
    rotation = child->arotation;
    // Undoes the child's shear and the parent's mirroring, then takes off the current rotation, so
    // that alpha scales only the change.
    a2 = ((a2 + os) * kRadDeg - child->ashearX) * s2 + os2 - rotation;
    if (a2 > 180) {
        a2 -= 360;
    } else if (a2 < -180) {
        a2 += 360;
    }
    spBone_updateWorldTransformWith(child, cx, cy, rotation + a2 * alpha, child->ascaleX, child->ascaleY,
                                    child->ashearX, child->ashearY);
}
