// Bone setup data and the bone world transform for each transform mode.
#include "spine/Bone.h"

#include "Internal.h"
#include "spine/Skeleton.h"

#include <cmath>
#include <limits>

using namespace spine_detail;

namespace {
// Turns a bone's local pose into a world matrix and position, and recovers local values from them.
// A world update stores its inputs as the applied values and marks them valid; rotating in world
// space changes only the matrix and clears that mark, after which spBone_updateAppliedTransform
// can rebuild the values. A child multiplies its parent's current matrix, so parents must be
// updated first. This Y-down setting is shared by all skeletons and read at each world update.
int yDownSetting = 0;

// The sine and cosine of the angle a bone's X axis was last turned by: bones whose angle stays (unkeyed,
// or held) are posed again without a trigonometric call.
struct BoneImpl : spBone {
    float angle = std::numeric_limits<float>::quiet_NaN();
    float cosine = 1, sine = 0;
};

// The local matrix: the X axis turned by rotation + shearX, the Y axis by rotation + 90 + shearY, scaled.
// With equal shears (nearly always) the Y axis is the X axis turned a quarter: one sine and cosine, not two.
struct Axes {
    // The X axis is the column (a, c) and the Y axis the column (b, d), so a point maps to x = a *
    // px + b * py and y = c * px + d * py.
    float a, b, c, d;
};
// The bone must come from spBone_create, because the cast below assumes a BoneImpl.
[[gnu::always_inline]] inline Axes localAxes(spBone* bone, float rotation, float scaleX, float scaleY,
                                             float shearX, float shearY) {
    auto* cache = static_cast<BoneImpl*>(bone);
    const float angle = rotation + shearX;
    // The NaN of a new bone compares unequal to every angle, so the first call always fills the
    // cache.
    if (!(angle == cache->angle)) {
        cache->angle = angle;
        cache->cosine = cosDeg(angle);
        cache->sine = sinDeg(angle);
    }
    const float cosine = cache->cosine, sine = cache->sine;
    // Here the Y axis is exactly 90 degrees ahead, and cos(t + 90) = -sin(t) while sin(t + 90) =
    // cos(t). At 90 degrees with unit scales the result is a = 0, b = -1, c = 1, d = 0.
    if (shearX == shearY) {
        return {cosine * scaleX, -sine * scaleY, sine * scaleX, cosine * scaleY};
    }
    const float rotationY = rotation + 90 + shearY;
    return {cosine * scaleX, cosDeg(rotationY) * scaleY, sine * scaleX, sinDeg(rotationY) * scaleY};
}
} // namespace

spBoneData* spBoneData_create(int index, const char* name, spBoneData* parent) {
    auto* self = new spBoneData();
    self->index = index;
    self->name = copyString(name);
    self->parent = parent;
    // Scales must start at 1, since a scale of 0 would collapse the bone's matrix and those of
    // children that inherit it.
    self->scaleX = 1;
    self->scaleY = 1;
    self->transformMode = SP_TRANSFORMMODE_NORMAL;
    return self;
}

void spBoneData_dispose(spBoneData* self) {
    if (self) {
        freeString(self->name);
        delete self;
    }
}

// Any nonzero value is stored as 1. Matrices already computed keep their orientation until their
// next world update.
void spBone_setYDown(int yDown) {
    yDownSetting = yDown ? 1 : 0;
}
int spBone_isYDown(void) {
    return yDownSetting;
}

// Allocates a BoneImpl behind the spBone pointer, which localAxes and spBone_dispose depend on.
// The setup pose is read at once, so data must not be null.
spBone* spBone_create(spBoneData* data, spSkeleton* skeleton, spBone* parent) {
    spBone* self = new BoneImpl();
    self->data = data;
    self->skeleton = skeleton;
    self->parent = parent;
    self->a = 1;
    self->d = 1;
    spBone_setToSetupPose(self);
    return self;
}

// Frees the array of child pointers but not the children, and deletes through the type that was
// allocated.
void spBone_dispose(spBone* self) {
    if (self) {
        freeArray(self->children);
        delete static_cast<BoneImpl*>(self);
    }
}

// Resets the local pose only; the world matrix and the applied values stay as they are until the
// next world update.
void spBone_setToSetupPose(spBone* self) {
    const spBoneData* data = self->data;
    self->x = data->x;
    self->y = data->y;
    self->rotation = data->rotation;
    self->scaleX = data->scaleX;
    self->scaleY = data->scaleY;
    self->shearX = data->shearX;
    self->shearY = data->shearY;
}

void spBone_updateWorldTransform(spBone* self) {
    spBone_updateWorldTransformWith(self, self->x, self->y, self->rotation, self->scaleX, self->scaleY,
                                    self->shearX, self->shearY);
}

// Takes the pose as arguments and leaves the bone's own x to shearY untouched, so a constraint can
// move the bone without altering its local pose.
void spBone_updateWorldTransformWith(spBone* self, float x, float y, float rotation, float scaleX,
                                     float scaleY, float shearX, float shearY) {
    self->ax = x;
    self->ay = y;
    self->arotation = rotation;
    self->ascaleX = scaleX;
    self->ascaleY = scaleY;
    self->ashearX = shearX;
    self->ashearY = shearY;
    self->appliedValid = 1;

    const spSkeleton* skeleton = self->skeleton;
    const bool flipX = skeleton->flipX != 0;
    // Y-down is itself a mirroring of Y, so it cancels a flipY: with both set, true != true gives
    // false.
    const bool flipY = (skeleton->flipY != 0) != (yDownSetting != 0);
    const spBone* parent = self->parent;
    if (!parent) {
        auto [la, lb, lc, ld] = localAxes(self, rotation, scaleX, scaleY, shearX, shearY);
        // Mirroring negates one row of the matrix together with the matching coordinate. The
        // skeleton's position is added afterwards and so is not mirrored.
        if (flipX) {
            x = -x;
            la = -la;
            lb = -lb;
        }
        if (flipY) {
            y = -y;
            lc = -lc;
            ld = -ld;
        }
        self->a = la;
        self->b = lb;
        self->c = lc;
        self->d = ld;
        self->worldX = x + skeleton->x;
        self->worldY = y + skeleton->y;
        return;
    }

    // Copies, because the mode without rotation replaces some of these values below.
    float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    self->worldX = pa * x + pb * y + parent->worldX;
    self->worldY = pc * x + pd * y + parent->worldY;

    // The position above follows the parent's full matrix in every mode; the mode only decides
    // what the axes inherit. Cases that return already carry the skeleton's flips through the
    // parent, while those that break receive them after the switch.
    switch (self->data->transformMode) {
    case SP_TRANSFORMMODE_NORMAL: {
        const auto [la, lb, lc, ld] = localAxes(self, rotation, scaleX, scaleY, shearX, shearY);
        self->a = pa * la + pb * lc;
        self->b = pa * lb + pb * ld;
        self->c = pc * la + pd * lc;
        self->d = pc * lb + pd * ld;
        return;
    }
    case SP_TRANSFORMMODE_ONLYTRANSLATION: {
        const Axes local = localAxes(self, rotation, scaleX, scaleY, shearX, shearY);
        self->a = local.a;
        self->b = local.b;
        self->c = local.c;
        self->d = local.d;
        break;
    }
    case SP_TRANSFORMMODE_NOROTATIONORREFLECTION: {
        float s = pa * pa + pc * pc, prx;
        if (s > 0.0001f) {
            // Rebuilds the parent's Y axis at right angles to its X axis, with the absolute
            // determinant removing any reflection. For a parent scaled by 2 and turned 90 degrees,
            // pa = 0 and pc = 2, so s = 4 / 4 = 1, pb = 2, pd = 0 and prx = 90. An unrotated child
            // then gets a = 2, b = 0, c = 0, d = 2: the scale without the turn.
            s = std::fabs(pa * pd - pb * pc) / s;
            pb = pc * s;
            pd = pa * s;
            prx = atan2Deg(pc, pa);
        } else {
            // The parent's X axis has almost no length, so its direction means nothing and the
            // angle is derived from the Y axis instead.
            pa = 0;
            pc = 0;
            prx = 90 - atan2Deg(pd, pb);
        }
        const float rx = rotation + shearX - prx, ry = rotation + shearY - prx + 90;
        const float la = cosDeg(rx) * scaleX, lb = cosDeg(ry) * scaleY;
        const float lc = sinDeg(rx) * scaleX, ld = sinDeg(ry) * scaleY;
        self->a = pa * la - pb * lc;
        self->b = pa * lb - pb * ld;
        self->c = pc * la + pd * lc;
        self->d = pc * lb + pd * ld;
        break;
    }
    case SP_TRANSFORMMODE_NOSCALE:
    case SP_TRANSFORMMODE_NOSCALEORREFLECTION: {
        const float cosine = cosDeg(rotation), sine = sinDeg(rotation);
        // Carries the bone's rotated X direction through the parent, then normalises it so that
        // the parent's scale drops out while its rotation stays.
        float za = pa * cosine + pb * sine, zc = pc * cosine + pd * sine;
        float s = std::sqrt(za * za + zc * zc);
        // A vector of almost no length is not inverted, which avoids a division by zero; it then
        // stays close to zero.
        if (s > 0.00001f) {
            s = 1 / s;
        }
        za *= s;
        zc *= s;
        s = std::sqrt(za * za + zc * zc);
        // The Y axis is the normalised X axis turned a quarter. The length s, measured again, is
        // about 1, or near 0 in the collapsed case.
        const float r = kPi / 2 + std::atan2(zc, za);
        float zb = std::cos(r) * s, zd = std::sin(r) * s;
        // Rotation is already part of za and zc, so only shear and scale remain for the local
        // matrix.
        const float la = cosDeg(shearX) * scaleX, lb = cosDeg(90 + shearY) * scaleY;
        const float lc = sinDeg(shearX) * scaleX, ld = sinDeg(90 + shearY) * scaleY;
        // One mode takes its mirroring from the sign of the parent's determinant, the other only
        // from the skeleton's flips, where two flips cancel. Mirroring reverses the Y axis.
        const bool reflect = self->data->transformMode != SP_TRANSFORMMODE_NOSCALEORREFLECTION
                                 ? pa * pd - pb * pc < 0
                                 : (skeleton->flipX != 0) != (skeleton->flipY != 0);
        if (reflect) {
            zb = -zb;
            zd = -zd;
        }
        self->a = za * la + zb * lc;
        self->b = za * lb + zb * ld;
        self->c = zc * la + zd * lc;
        self->d = zc * lb + zd * ld;
        return;
    }
    }
    if (flipX) {
        self->a = -self->a;
        self->b = -self->b;
    }
    if (flipY) {
        self->c = -self->c;
        self->d = -self->d;
    }
}

float spBone_getWorldRotationX(spBone* self) {
    return atan2Deg(self->c, self->a);
}
float spBone_getWorldRotationY(spBone* self) {
    return atan2Deg(self->d, self->b);
}
// The length of the X axis column, which loses the sign: a scale of -2 reads as 2.
float spBone_getWorldScaleX(spBone* self) {
    return std::sqrt(self->a * self->a + self->c * self->c);
}
float spBone_getWorldScaleY(spBone* self) {
    return std::sqrt(self->b * self->b + self->d * self->d);
}

// Rebuilds the applied values from the world matrix. Many poses give the same matrix, so this one
// puts shearX at 0 and expresses all shear through shearY; the values may differ from those the
// bone was posed with.
void spBone_updateAppliedTransform(spBone* self) {
    self->appliedValid = 1;
    const spBone* parent = self->parent;
    if (!parent) {
        self->ax = self->worldX - self->skeleton->x;
        self->ay = self->worldY - self->skeleton->y;
        self->arotation = atan2Deg(self->c, self->a);
        self->ascaleX = std::sqrt(self->a * self->a + self->c * self->c);
        self->ascaleY = std::sqrt(self->b * self->b + self->d * self->d);
        self->ashearX = 0;
        // The dot product of the axes over their determinant gives how far they are from a right
        // angle; perpendicular axes with a positive determinant give 0.
        self->ashearY =
            atan2Deg(self->a * self->b + self->c * self->d, self->a * self->d - self->b * self->c);
        return;
    }
    const float pa = parent->a, pb = parent->b, pc = parent->c, pd = parent->d;
    // Inverts the parent's matrix, which needs a nonzero determinant to give finite values.
    const float pid = 1 / (pa * pd - pb * pc);
    const float dx = self->worldX - parent->worldX, dy = self->worldY - parent->worldY;
    self->ax = dx * pd * pid - dy * pb * pid;
    self->ay = dy * pa * pid - dx * pc * pid;
    const float ia = pid * pd, id = pid * pa, ib = pid * pb, ic = pid * pc;
    const float ra = ia * self->a - ib * self->c, rb = ia * self->b - ib * self->d;
    const float rc = id * self->c - ic * self->a, rd = id * self->d - ic * self->b;
    self->ashearX = 0;
    self->ascaleX = std::sqrt(ra * ra + rc * rc);
    // Guards the division by ascaleX. When the X axis has collapsed, scale and rotation are taken
    // from the Y axis and shear is set to 0.
    if (self->ascaleX > 0.0001f) {
        const float det = ra * rd - rb * rc;
        self->ascaleY = det / self->ascaleX;
        self->ashearY = atan2Deg(ra * rb + rc * rd, det);
        self->arotation = atan2Deg(rc, ra);
    } else {
        self->ascaleX = 0;
        self->ascaleY = std::sqrt(rb * rb + rd * rd);
        self->ashearY = 0;
        self->arotation = 90 - atan2Deg(rd, rb);
    }
}

// Applies the inverse of the bone's matrix, so its determinant must not be 0. For a bone at (10,
// 0) with a = d = 2 and b = c = 0, world (14, 6) gives the offset (4, 6) and local (2, 3).
void spBone_worldToLocal(spBone* self, float worldX, float worldY, float* localX, float* localY) {
    const float invDet = 1 / (self->a * self->d - self->b * self->c);
    const float x = worldX - self->worldX, y = worldY - self->worldY;
    *localX = x * self->d * invDet - y * self->b * invDet;
    *localY = y * self->a * invDet - x * self->c * invDet;
}

void spBone_localToWorld(spBone* self, float localX, float localY, float* worldX, float* worldY) {
    *worldX = localX * self->a + localY * self->b + self->worldX;
    *worldY = localX * self->c + localY * self->d + self->worldY;
}

// Sends the world direction through the inverse matrix. The factor 1 / determinant is left out,
// which does not change the angle while the determinant is positive.
float spBone_worldToLocalRotation(spBone* self, float worldRotation) {
    const float s = sinDeg(worldRotation), c = cosDeg(worldRotation);
    return atan2Deg(self->a * s - self->c * c, self->d * c - self->b * s);
}

float spBone_localToWorldRotation(spBone* self, float localRotation) {
    const float s = sinDeg(localRotation), c = cosDeg(localRotation);
    return atan2Deg(c * self->c + s * self->d, c * self->a + s * self->b);
}

// Turns both axes about the bone's own origin; worldX and worldY stay, and children are not
// updated.
void spBone_rotateWorld(spBone* self, float degrees) {
    // Copies are needed because a and b are overwritten before c and d are computed from the old
    // values.
    const float a = self->a, b = self->b, c = self->c, d = self->d;
    const float cosine = cosDeg(degrees), sine = sinDeg(degrees);
    self->a = cosine * a - sine * c;
    self->b = cosine * b - sine * d;
    self->c = sine * a + cosine * c;
    self->d = sine * b + cosine * d;
    // The applied values no longer match the matrix. Clearing the mark makes the IK code recompute
    // them before use.
    self->appliedValid = 0;
}
