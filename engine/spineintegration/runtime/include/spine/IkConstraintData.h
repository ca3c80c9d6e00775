#pragma once
/* Setup of an inverse-kinematics constraint: one or two bones aimed at a target bone. */

#include "spine/BoneData.h"

SP_C_BEGIN

typedef struct spIkConstraintData {
    const char* name;
    int order;
    int bonesCount;
    spBoneData** bones;

    spBoneData* target;
    int bendDirection; /* 1 or -1 */
    float mix;
} spIkConstraintData;

spIkConstraintData* spIkConstraintData_create(const char* name);
void spIkConstraintData_dispose(spIkConstraintData* self);

SP_C_END
