#pragma once
/* Setup of a transform constraint: bones copy (part of) a target bone's transform, plus offsets. */

#include "spine/BoneData.h"

SP_C_BEGIN

typedef struct spTransformConstraintData {
    const char* name;
    int order;
    int bonesCount;
    spBoneData** bones;
    spBoneData* target;
    float rotateMix, translateMix, scaleMix, shearMix;
    float offsetRotation, offsetX, offsetY, offsetScaleX, offsetScaleY, offsetShearY;
    int relative;
    int local;
} spTransformConstraintData;

spTransformConstraintData* spTransformConstraintData_create(const char* name);
void spTransformConstraintData_dispose(spTransformConstraintData* self);

SP_C_END
