/*
 * Describes a path constraint in the setup pose: the bones to place, the slot whose path they
 * follow, three mode choices and the default values. Path timelines read position, spacing and the
 * two mixes from here as the values to mix from or return to.
 */
#pragma once
/* Setup of a path constraint: bones placed along the path attachment shown by a target slot. */

#include "spine/BoneData.h"
#include "spine/SlotData.h"

SP_C_BEGIN

typedef enum { SP_POSITION_MODE_FIXED, SP_POSITION_MODE_PERCENT } spPositionMode;
typedef enum { SP_SPACING_MODE_LENGTH, SP_SPACING_MODE_FIXED, SP_SPACING_MODE_PERCENT } spSpacingMode;
typedef enum { SP_ROTATE_MODE_TANGENT, SP_ROTATE_MODE_CHAIN, SP_ROTATE_MODE_CHAIN_SCALE } spRotateMode;

typedef struct spPathConstraintData {
    const char* name;
    int order;
    int bonesCount;
    spBoneData** bones;
    spSlotData* target;
    spPositionMode positionMode;
    spSpacingMode spacingMode;
    spRotateMode rotateMode;
    float offsetRotation;
    float position, spacing, rotateMix, translateMix;
} spPathConstraintData;

spPathConstraintData* spPathConstraintData_create(const char* name);
void spPathConstraintData_dispose(spPathConstraintData* self);

SP_C_END
