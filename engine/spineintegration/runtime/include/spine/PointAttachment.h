#pragma once
/* A point and direction in its slot bone's space, for attaching things; never drawn. */

#include "spine/Attachment.h"
#include "spine/Bone.h"
#include "spine/Color.h"

SP_C_BEGIN

typedef struct spPointAttachment {
    spAttachment super;
    float x, y, rotation;
    spColor color;
} spPointAttachment;

spPointAttachment* spPointAttachment_create(const char* name);
void spPointAttachment_computeWorldPosition(spPointAttachment* self, spBone* bone, float* x, float* y);
float spPointAttachment_computeWorldRotation(spPointAttachment* self, spBone* bone);

SP_C_END
