#pragma once
/* One posable instance of skeleton data: bones, slots, draw order, constraints, skin and colour. */

#include "spine/Bone.h"
#include "spine/IkConstraint.h"
#include "spine/PathConstraint.h"
#include "spine/SkeletonData.h"
#include "spine/Skin.h"
#include "spine/Slot.h"
#include "spine/TransformConstraint.h"

SP_C_BEGIN

typedef struct spSkeleton {
    spSkeletonData* data;

    int bonesCount;
    spBone** bones;
    spBone* root;

    int slotsCount;
    spSlot** slots;
    spSlot** drawOrder; /* the slots in the order they are drawn, first drawn first */

    int ikConstraintsCount;
    spIkConstraint** ikConstraints;

    int transformConstraintsCount;
    spTransformConstraint** transformConstraints;

    int pathConstraintsCount;
    spPathConstraint** pathConstraints;

    spSkin* skin;
    float r, g, b, a; /* the colour of the whole skeleton, white at creation */
    float time;
    int flipX, flipY;
    float x, y;
} spSkeleton;

/* A skeleton in its setup pose (world transforms not yet computed). The data must outlive it. */
spSkeleton* spSkeleton_create(spSkeletonData* data);
/* Null is allowed. */
void spSkeleton_dispose(spSkeleton* self);

/* Rebuilds the order in which bones and constraints are updated; call after changing the bones or
 * constraints taking part (spSkeleton_create and spSkeleton_setSkin call it). */
void spSkeleton_updateCache(spSkeleton* self);
/* Bone world transforms, with the constraints in their order. */
void spSkeleton_updateWorldTransform(const spSkeleton* self);

void spSkeleton_setToSetupPose(const spSkeleton* self);
void spSkeleton_setBonesToSetupPose(const spSkeleton* self);
void spSkeleton_setSlotsToSetupPose(const spSkeleton* self);

spBone* spSkeleton_findBone(const spSkeleton* self, const char* boneName);
int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName);
spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* slotName);
int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName);

/* Changes the skin. From a skin, slots showing its attachments switch to the new skin's attachments of the
 * same placeholders; without an old skin, slots with a setup attachment take the new skin's attachment of
 * that name. Other slots are left alone. Null removes the skin. */
void spSkeleton_setSkin(spSkeleton* self, spSkin* skin);
/* Null removes the skin and returns 1; a name the data lacks changes nothing and returns 0. */
int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName);

/* The skin's attachment, else the default skin's; null if neither has it. */
spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName,
                                                  const char* attachmentName);
spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex,
                                                   const char* attachmentName);
/* Null attachmentName clears the slot. Returns 0 when the slot or the attachment is unknown. */
int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName);

spIkConstraint* spSkeleton_findIkConstraint(const spSkeleton* self, const char* constraintName);
spTransformConstraint* spSkeleton_findTransformConstraint(const spSkeleton* self, const char* constraintName);
spPathConstraint* spSkeleton_findPathConstraint(const spSkeleton* self, const char* constraintName);

/* Advances the skeleton's own clock (seconds). */
void spSkeleton_update(spSkeleton* self, float deltaTime);

SP_C_END
