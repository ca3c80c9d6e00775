#pragma once
/* An inverse-kinematics constraint of a skeleton instance. */

#include "spine/Bone.h"
#include "spine/IkConstraintData.h"

SP_C_BEGIN

struct spSkeleton;

typedef struct spIkConstraint {
    spIkConstraintData* data;

    int bonesCount;
    spBone** bones;

    spBone* target;
    int bendDirection;
    float mix;
} spIkConstraint;

spIkConstraint* spIkConstraint_create(spIkConstraintData* data, const struct spSkeleton* skeleton);
void spIkConstraint_dispose(spIkConstraint* self);

void spIkConstraint_apply(spIkConstraint* self);

/* Turns bone so it points at the target (world position), by alpha. */
void spIkConstraint_apply1(spBone* bone, float targetX, float targetY, float alpha);
/* Bends parent and child (a direct child of parent) so the child's tip reaches the target, by alpha. */
void spIkConstraint_apply2(spBone* parent, spBone* child, float targetX, float targetY, int bendDirection,
                           float alpha);

SP_C_END
