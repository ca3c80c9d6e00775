#pragma once
/* A bone of a skeleton instance: its local pose (x ... shearY), the applied pose constraints work on
 * (ax ... ashearY) and the world transform: (a, c) is the bone's x axis, (b, d) its y axis in skeleton space,
 * (worldX, worldY) its origin. */

#include "spine/BoneData.h"

SP_C_BEGIN

struct spSkeleton;

typedef struct spBone spBone;
struct spBone {
    spBoneData* data;
    struct spSkeleton* skeleton;
    spBone* parent;
    int childrenCount;
    spBone** children;
    float x, y, rotation, scaleX, scaleY, shearX, shearY;
    float ax, ay, arotation, ascaleX, ascaleY, ashearX, ashearY;
    int appliedValid;

    float a, b, worldX;
    float c, d, worldY;

    int sorted;
};

/* Whether world y grows downwards (default 0: upwards). Process-wide. */
void spBone_setYDown(int yDown);
int spBone_isYDown(void);

/* The bone starts in its setup pose. parent may be null for a root. */
spBone* spBone_create(spBoneData* data, struct spSkeleton* skeleton, spBone* parent);
void spBone_dispose(spBone* self);

void spBone_setToSetupPose(spBone* self);

/* World transform from the local pose; the parent's world transform must be current. */
void spBone_updateWorldTransform(spBone* self);
void spBone_updateWorldTransformWith(spBone* self, float x, float y, float rotation, float scaleX,
                                     float scaleY, float shearX, float shearY);

float spBone_getWorldRotationX(spBone* self);
float spBone_getWorldRotationY(spBone* self);
float spBone_getWorldScaleX(spBone* self);
float spBone_getWorldScaleY(spBone* self);

/* Recomputes the applied pose (ax ... ashearY) from the world transform. */
void spBone_updateAppliedTransform(spBone* self);

void spBone_worldToLocal(spBone* self, float worldX, float worldY, float* localX, float* localY);
void spBone_localToWorld(spBone* self, float localX, float localY, float* worldX, float* worldY);
float spBone_worldToLocalRotation(spBone* self, float worldRotation);
float spBone_localToWorldRotation(spBone* self, float localRotation);
void spBone_rotateWorld(spBone* self, float degrees);

SP_C_END
