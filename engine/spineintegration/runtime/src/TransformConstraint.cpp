// Transform constraints in their four forms: world or local space, absolute or relative to the target.
#include "spine/TransformConstraint.h"

#include "Internal.h"
#include "spine/Skeleton.h"

#include <cmath>

using namespace spine_detail;

namespace {

// Pulls a set of bones toward a target bone, or adds the target's transform to theirs, with
// separate mix factors for rotation, translation, scale and shear. spTransformConstraint_create
// resolves the setup data to bones of one skeleton, and spTransformConstraint_apply picks one of
// four routines from the data's local and relative flags. The world routines edit the bone's
// matrix and world position directly and mark the applied local values as stale. The local
// routines refresh stale applied values first, mix those, and rebuild the world transform from the
// result.
float wrapRadians(float r) {
    if (r > kPi) {
        r -= kPi2;
    } else if (r < -kPi) {
        r += kPi2;
    }
    return r;
}

// Multiplies the world matrix by a rotation from the left, leaving the world position alone. The
// old values are copied first because each result needs two of them: a quarter turn takes a=1, c=0
// to a=0, c=1.
void rotateWorld(spBone* bone, float r) {
    const float a = bone->a, b = bone->b, c = bone->c, d = bone->d;
    const float cosine = std::cos(r), sine = std::sin(r);
    bone->a = cosine * a - sine * c;
    bone->b = cosine * b - sine * d;
    bone->c = sine * a + cosine * c;
    bone->d = sine * b + cosine * d;
}

void applyAbsoluteWorld(spTransformConstraint* self) {
    const float rotateMix = self->rotateMix, translateMix = self->translateMix;
    const float scaleMix = self->scaleMix, shearMix = self->shearMix;
    spBone* target = self->target;
    const float ta = target->a, tb = target->b, tc = target->c, td = target->d;
    // A mirrored target has a negative determinant, and there a positive turn runs the other way,
    // so the offsets change sign. With ta=1, td=-1 and tb=tc=0, an offset of 30 degrees is applied
    // as -30.
    const float degRadReflect = ta * td - tb * tc > 0 ? kDegRad : -kDegRad;
    const spTransformConstraintData* data = self->data;
    const float offsetRotation = data->offsetRotation * degRadReflect;
    const float offsetShearY = data->offsetShearY * degRadReflect;
    for (int i = 0; i < self->bonesCount; ++i) {
        spBone* bone = self->bones[i];
        bool modified = false;
        if (rotateMix != 0) {
            // The angle of the x axis (a, c) stands for the bone's rotation. Wrapping makes the
            // bone take the short way: target 170 and bone -170 degrees differ by 340, which
            // becomes -20, so a mix of 0.5 turns the bone by -10.
            const float r = wrapRadians(std::atan2(tc, ta) - std::atan2(bone->c, bone->a) + offsetRotation);
            rotateWorld(bone, r * rotateMix);
            modified = true;
        }
        if (translateMix != 0) {
            float x, y;
            // The offset is a point in the target's own space, so it turns and scales along with
            // the target.
            spBone_localToWorld(target, data->offsetX, data->offsetY, &x, &y);
            bone->worldX += (x - bone->worldX) * translateMix;
            bone->worldY += (y - bone->worldY) * translateMix;
            modified = true;
        }
        if (scaleMix > 0) {
            // The x axis length is the bone's world scale in x. The next lines turn it into a
            // factor for that axis: length 2, target 4, no offset and mix 0.5 give (2 + 1) / 2 =
            // 1.5, so the axis becomes 3 long. The check avoids dividing by a length near zero.
            float s = std::sqrt(bone->a * bone->a + bone->c * bone->c);
            float ts = std::sqrt(ta * ta + tc * tc);
            if (s > 0.00001f) {
                s = (s + (ts - s + data->offsetScaleX) * scaleMix) / s;
            }
            bone->a *= s;
            bone->c *= s;
            s = std::sqrt(bone->b * bone->b + bone->d * bone->d);
            ts = std::sqrt(tb * tb + td * td);
            if (s > 0.00001f) {
                s = (s + (ts - s + data->offsetScaleY) * scaleMix) / s;
            }
            bone->b *= s;
            bone->d *= s;
            modified = true;
        }
        if (shearMix > 0) {
            const float b = bone->b, d = bone->d;
            const float by = std::atan2(d, b);
            // Compares the angle from x axis to y axis in target and bone, then turns just the
            // bone's y axis. With 90 degrees in the target, 70 in the bone, no offset and mix 0.5,
            // the y axis turns by 10.
            float r =
                wrapRadians(std::atan2(td, tb) - std::atan2(tc, ta) - (by - std::atan2(bone->c, bone->a)));
            r = by + (r + offsetShearY) * shearMix;
            // The length is taken before b and d are overwritten, so shearing keeps the scale in
            // y.
            const float s = std::sqrt(b * b + d * d);
            bone->b = std::cos(r) * s;
            bone->d = std::sin(r) * s;
            modified = true;
        }
        if (modified) {
            // The matrix no longer matches the applied local values. Clearing the flag makes the
            // local routines recompute them before reading.
            bone->appliedValid = 0;
        }
    }
}

// Here the target's transform is an amount to add, so the bone's own rotation, position and scale
// are not subtracted first as in the absolute form.
void applyRelativeWorld(spTransformConstraint* self) {
    const float rotateMix = self->rotateMix, translateMix = self->translateMix;
    const float scaleMix = self->scaleMix, shearMix = self->shearMix;
    spBone* target = self->target;
    const float ta = target->a, tb = target->b, tc = target->c, td = target->d;
    const float degRadReflect = ta * td - tb * tc > 0 ? kDegRad : -kDegRad;
    const spTransformConstraintData* data = self->data;
    const float offsetRotation = data->offsetRotation * degRadReflect;
    const float offsetShearY = data->offsetShearY * degRadReflect;
    for (int i = 0; i < self->bonesCount; ++i) {
        spBone* bone = self->bones[i];
        bool modified = false;
        if (rotateMix != 0) {
            // With the target at 90 degrees, no offset and mix 0.5, the bone turns by 45 whatever
            // its own angle is.
            const float r = wrapRadians(std::atan2(tc, ta) + offsetRotation);
            rotateWorld(bone, r * rotateMix);
            modified = true;
        }
        if (translateMix != 0) {
            float x, y;
            spBone_localToWorld(target, data->offsetX, data->offsetY, &x, &y);
            bone->worldX += x * translateMix;
            bone->worldY += y * translateMix;
            modified = true;
        }
        if (scaleMix > 0) {
            // A target scale of 1 is neutral, so the excess over 1 is mixed and 1 added back:
            // length 3, no offset and mix 0.5 give a factor of 2.
            float s = (std::sqrt(ta * ta + tc * tc) - 1 + data->offsetScaleX) * scaleMix + 1;
            bone->a *= s;
            bone->c *= s;
            s = (std::sqrt(tb * tb + td * td) - 1 + data->offsetScaleY) * scaleMix + 1;
            bone->b *= s;
            bone->d *= s;
            modified = true;
        }
        if (shearMix > 0) {
            const float r0 = wrapRadians(std::atan2(td, tb) - std::atan2(tc, ta));
            const float b = bone->b, d = bone->d;
            // Unsheared axes stand 90 degrees apart, so subtracting kPi / 2 leaves the target's
            // shear alone. Axes 100 degrees apart with no offset and mix 0.5 turn the bone's y
            // axis by 5.
            const float r = std::atan2(d, b) + (r0 - kPi / 2 + offsetShearY) * shearMix;
            const float s = std::sqrt(b * b + d * d);
            bone->b = std::cos(r) * s;
            bone->d = std::sin(r) * s;
            modified = true;
        }
        if (modified) {
            bone->appliedValid = 0;
        }
    }
}

void applyAbsoluteLocal(spTransformConstraint* self) {
    const float rotateMix = self->rotateMix, translateMix = self->translateMix;
    const float scaleMix = self->scaleMix, shearMix = self->shearMix;
    spBone* target = self->target;
    // Applied values are stale after a world space change, and the mixing below reads them from
    // the target as well as from each bone.
    if (!target->appliedValid) {
        spBone_updateAppliedTransform(target);
    }
    const spTransformConstraintData* data = self->data;
    for (int i = 0; i < self->bonesCount; ++i) {
        spBone* bone = self->bones[i];
        if (!bone->appliedValid) {
            spBone_updateAppliedTransform(bone);
        }
        float rotation = bone->arotation;
        if (rotateMix != 0) {
            rotation += wrapDegrees(target->arotation - rotation + data->offsetRotation) * rotateMix;
        }
        float x = bone->ax, y = bone->ay;
        if (translateMix != 0) {
            // Moves part of the way to the target's local position plus the offset: from 10 toward
            // 30 with mix 0.5 and no offset gives 20.
            x += (target->ax - x + data->offsetX) * translateMix;
            y += (target->ay - y + data->offsetY) * translateMix;
        }
        float scaleX = bone->ascaleX, scaleY = bone->ascaleY;
        if (scaleMix > 0) {
            if (scaleX > 0.00001f) {
                scaleX = (scaleX + (target->ascaleX - scaleX + data->offsetScaleX) * scaleMix) / scaleX;
            }
            if (scaleY > 0.00001f) {
                scaleY = (scaleY + (target->ascaleY - scaleY + data->offsetScaleY) * scaleMix) / scaleY;
            }
        }
        float shearY = bone->ashearY;
        if (shearMix > 0) {
            shearY += wrapDegrees(target->ashearY - shearY + data->offsetShearY) * shearMix;
        }
        // The mixed values live in locals until this call rebuilds the bone from them. Shear in x
        // has no mix and passes through as it was.
        spBone_updateWorldTransformWith(bone, x, y, rotation, scaleX, scaleY, bone->ashearX, shearY);
    }
}

// Adds the target's local values to the bone's, scaled by the mixes. The rotation sum is not
// wrapped, unlike in the absolute form, since no difference between two angles is taken.
void applyRelativeLocal(spTransformConstraint* self) {
    const float rotateMix = self->rotateMix, translateMix = self->translateMix;
    const float scaleMix = self->scaleMix, shearMix = self->shearMix;
    spBone* target = self->target;
    if (!target->appliedValid) {
        spBone_updateAppliedTransform(target);
    }
    const spTransformConstraintData* data = self->data;
    for (int i = 0; i < self->bonesCount; ++i) {
        spBone* bone = self->bones[i];
        if (!bone->appliedValid) {
            spBone_updateAppliedTransform(bone);
        }
        float rotation = bone->arotation;
        if (rotateMix != 0) {
            rotation += (target->arotation + data->offsetRotation) * rotateMix;
        }
        float x = bone->ax, y = bone->ay;
        if (translateMix != 0) {
            x += (target->ax + data->offsetX) * translateMix;
            y += (target->ay + data->offsetY) * translateMix;
        }
        float scaleX = bone->ascaleX, scaleY = bone->ascaleY;
        if (scaleMix > 0) {
            if (scaleX > 0.00001f) {
                // Scale multiplies rather than adds: target 1.5, no offset and mix 0.5 give a
                // factor of 1.25, so a bone scale of 2 becomes 2.5. Scales at or below the
                // threshold, negative ones included, stay unchanged.
                scaleX *= ((target->ascaleX - 1 + data->offsetScaleX) * scaleMix) + 1;
            }
            if (scaleY > 0.00001f) {
                scaleY *= ((target->ascaleY - 1 + data->offsetScaleY) * scaleMix) + 1;
            }
        }
        float shearY = bone->ashearY;
        if (shearMix > 0) {
            shearY += (target->ashearY + data->offsetShearY) * shearMix;
        }
        spBone_updateWorldTransformWith(bone, x, y, rotation, scaleX, scaleY, bone->ashearX, shearY);
    }
}

} // namespace

// The mixes are copied, so changing them on the constraint leaves the setup data intact. The data
// pointer is kept and must outlive the constraint.
spTransformConstraint* spTransformConstraint_create(spTransformConstraintData* data,
                                                    const spSkeleton* skeleton) {
    auto* self = new spTransformConstraint();
    self->data = data;
    self->rotateMix = data->rotateMix;
    self->translateMix = data->translateMix;
    self->scaleMix = data->scaleMix;
    self->shearMix = data->shearMix;
    self->bonesCount = data->bonesCount;
    self->bones = newArray<spBone*>(self->bonesCount);
    for (int i = 0; i < self->bonesCount; ++i) {
        // Setup data refers to bone data, so each index is used to find the matching bone of this
        // skeleton, whose bones must exist by now.
        self->bones[i] = skeleton->bones[data->bones[i]->index];
    }
    self->target = data->target ? skeleton->bones[data->target->index] : nullptr;
    return self;
}

void spTransformConstraint_dispose(spTransformConstraint* self) {
    if (self) {
        // Frees the pointer array; the bones themselves belong elsewhere.
        freeArray(self->bones);
        delete self;
    }
}

// Without a target this does nothing, which also spares the four routines a null check.
void spTransformConstraint_apply(spTransformConstraint* self) {
    if (!self->target) {
        return;
    }
    if (self->data->local) {
        if (self->data->relative) {
            applyRelativeLocal(self);
        } else {
            applyAbsoluteLocal(self);
        }
    } else if (self->data->relative) {
        applyRelativeWorld(self);
    } else {
        applyAbsoluteWorld(self);
    }
}
