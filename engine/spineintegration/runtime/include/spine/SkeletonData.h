#pragma once
/* Everything read from one skeleton file; shared by any number of skeleton instances and owning all of it. */

#include "spine/Animation.h"
#include "spine/BoneData.h"
#include "spine/EventData.h"
#include "spine/IkConstraintData.h"
#include "spine/PathConstraintData.h"
#include "spine/Skin.h"
#include "spine/SlotData.h"
#include "spine/TransformConstraintData.h"

SP_C_BEGIN

typedef struct spSkeletonData {
    const char* version;
    const char* hash;
    float width, height;
    float fps;              /* nonessential data; 0 when absent */
    const char* imagesPath; /* nonessential data; null when absent */

    int bonesCount;
    spBoneData** bones; /* parents come before their children */

    int slotsCount;
    spSlotData** slots; /* in setup draw order */

    int skinsCount;
    spSkin** skins;
    spSkin* defaultSkin; /* also in skins; null when the file has none */

    int eventsCount;
    spEventData** events;

    int animationsCount;
    spAnimation** animations;

    int ikConstraintsCount;
    spIkConstraintData** ikConstraints;

    int transformConstraintsCount;
    spTransformConstraintData** transformConstraints;

    int pathConstraintsCount;
    spPathConstraintData** pathConstraints;
} spSkeletonData;

spSkeletonData* spSkeletonData_create(void);
/* Null is allowed. */
void spSkeletonData_dispose(spSkeletonData* self);

/* Lookups by name; null (or -1) when absent. */
spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName);
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName);
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName);
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName);
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName);
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* eventName);
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName);
spIkConstraintData* spSkeletonData_findIkConstraint(const spSkeletonData* self, const char* constraintName);
spTransformConstraintData* spSkeletonData_findTransformConstraint(const spSkeletonData* self,
                                                                  const char* constraintName);
spPathConstraintData* spSkeletonData_findPathConstraint(const spSkeletonData* self,
                                                        const char* constraintName);

SP_C_END
