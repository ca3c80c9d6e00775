// Skeleton data: owner of everything a skeleton file holds, with lookups by name.
#include "spine/SkeletonData.h"

#include "Internal.h"

using namespace spine_detail;

namespace {

// Scans in array order and compares with strcmp, so case matters and the first of two items with
// equal names wins. A null name or no match gives null. With a count of 0 the array is not read,
// so items may then be null; otherwise each item needs a non-null name.
template <typename T> T* findByName(T* const* items, int count, const char* name) {
    if (!name) {
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(items[i]->name, name) == 0) {
            return items[i];
        }
    }
    return nullptr;
}

// Finds the item through findByName and then looks for that pointer, so both lookups agree on
// duplicates: with the names a, b, b, looking for b gives 1. For a missing name found is null, the
// loop never starts and the result is -1.
template <typename T> int findIndexByName(T* const* items, int count, const char* name) {
    T* found = findByName(items, count, name);
    for (int i = 0; found && i < count; ++i) {
        if (items[i] == found) {
            return i;
        }
    }
    return -1;
}

// Disposes of the items before the array, since the array holds the only pointers used to reach
// them here. With a count of 0 no item is touched.
template <typename T, typename Dispose> void disposeAll(T** items, int count, Dispose dispose) {
    for (int i = 0; i < count; ++i) {
        dispose(items[i]);
    }
    freeArray(items);
}

} // namespace

spSkeletonData* spSkeletonData_create(void) {
    return new spSkeletonData();
}

void spSkeletonData_dispose(spSkeletonData* self) {
    if (!self) {
        return;
    }
    // Slots and constraints point at bones, which are gone by the time their own disposers run, so
    // those disposers must not read through such pointers.
    disposeAll(self->bones, self->bonesCount, spBoneData_dispose);
    disposeAll(self->slots, self->slotsCount, spSlotData_dispose);
    disposeAll(self->skins, self->skinsCount, spSkin_dispose);
    disposeAll(self->events, self->eventsCount, spEventData_dispose);
    disposeAll(self->animations, self->animationsCount, spAnimation_dispose);
    disposeAll(self->ikConstraints, self->ikConstraintsCount, spIkConstraintData_dispose);
    disposeAll(self->transformConstraints, self->transformConstraintsCount,
               spTransformConstraintData_dispose);
    disposeAll(self->pathConstraints, self->pathConstraintsCount, spPathConstraintData_dispose);
    freeString(self->version);
    freeString(self->hash);
    freeString(self->imagesPath);
    delete self;
}

// Like the other lookups, it reads self without a null check. The result still belongs to self and
// is valid only until spSkeletonData_dispose.
spBoneData* spSkeletonData_findBone(const spSkeletonData* self, const char* boneName) {
    return findByName(self->bones, self->bonesCount, boneName);
}
int spSkeletonData_findBoneIndex(const spSkeletonData* self, const char* boneName) {
    return findIndexByName(self->bones, self->bonesCount, boneName);
}
spSlotData* spSkeletonData_findSlot(const spSkeletonData* self, const char* slotName) {
    return findByName(self->slots, self->slotsCount, slotName);
}
int spSkeletonData_findSlotIndex(const spSkeletonData* self, const char* slotName) {
    return findIndexByName(self->slots, self->slotsCount, slotName);
}
spSkin* spSkeletonData_findSkin(const spSkeletonData* self, const char* skinName) {
    return findByName(self->skins, self->skinsCount, skinName);
}
spEventData* spSkeletonData_findEvent(const spSkeletonData* self, const char* eventName) {
    return findByName(self->events, self->eventsCount, eventName);
}
spAnimation* spSkeletonData_findAnimation(const spSkeletonData* self, const char* animationName) {
    return findByName(self->animations, self->animationsCount, animationName);
}
spIkConstraintData* spSkeletonData_findIkConstraint(const spSkeletonData* self, const char* constraintName) {
    return findByName(self->ikConstraints, self->ikConstraintsCount, constraintName);
}
spTransformConstraintData* spSkeletonData_findTransformConstraint(const spSkeletonData* self,
                                                                  const char* constraintName) {
    return findByName(self->transformConstraints, self->transformConstraintsCount, constraintName);
}
spPathConstraintData* spSkeletonData_findPathConstraint(const spSkeletonData* self,
                                                        const char* constraintName) {
    return findByName(self->pathConstraints, self->pathConstraintsCount, constraintName);
}
