#pragma once
/* A path constraint of a skeleton instance, with its scratch buffers. */

#include "spine/Bone.h"
#include "spine/PathAttachment.h"
#include "spine/PathConstraintData.h"
#include "spine/Slot.h"

SP_C_BEGIN

struct spSkeleton;

typedef struct spPathConstraint {
    spPathConstraintData* data;
    int bonesCount;
    spBone** bones;
    spSlot* target;
    float position, spacing, rotateMix, translateMix;

    int spacesCount;
    float* spaces;

    int positionsCount;
    float* positions;

    int worldCount;
    float* world;

    int curvesCount;
    float* curves;

    int lengthsCount;
    float* lengths;

    float segments[10];
} spPathConstraint;

spPathConstraint* spPathConstraint_create(spPathConstraintData* data, const struct spSkeleton* skeleton);
void spPathConstraint_dispose(spPathConstraint* self);

void spPathConstraint_apply(spPathConstraint* self);
/* Positions (x, y, rotation triples) of spacesCount points along the path, from self->spaces. */
float* spPathConstraint_computeWorldPositions(spPathConstraint* self, spPathAttachment* path, int spacesCount,
                                              int tangents, int percentPosition, int percentSpacing);

SP_C_END
