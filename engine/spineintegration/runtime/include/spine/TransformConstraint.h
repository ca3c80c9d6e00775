/*
 * Holds the live state of one transform constraint. Timelines change its four mixes, while data
 * keeps the setup mixes they start from or return to, and apply takes no other input.
 */
#pragma once
/* A transform constraint of a skeleton instance. */

#include "spine/Bone.h"
#include "spine/TransformConstraintData.h"

SP_C_BEGIN

struct spSkeleton;

typedef struct spTransformConstraint {
    spTransformConstraintData* data;
    int bonesCount;
    spBone** bones;
    spBone* target;
    float rotateMix, translateMix, scaleMix, shearMix;
} spTransformConstraint;

spTransformConstraint* spTransformConstraint_create(spTransformConstraintData* data,
                                                    const struct spSkeleton* skeleton);
void spTransformConstraint_dispose(spTransformConstraint* self);

void spTransformConstraint_apply(spTransformConstraint* self);

SP_C_END
