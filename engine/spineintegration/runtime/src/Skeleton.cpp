// Skeleton instances: creation from data, the update order of bones and constraints, poses and skins.
#include "spine/Skeleton.h"

#include "Internal.h"
#include "spine/PathAttachment.h"

#include <algorithm>
#include <vector>

using namespace spine_detail;

namespace {

enum class UpdateKind { Bone, Ik, Transform, Path };

struct UpdateItem {
    UpdateKind kind;
    void* object;
};

struct SkeletonImpl : spSkeleton {
    std::vector<UpdateItem> updateCache;
    std::vector<spBone*> updateCacheReset; // bones whose applied pose is reset before each update
};

SkeletonImpl* impl(spSkeleton* self) {
    return static_cast<SkeletonImpl*>(self);
}
const SkeletonImpl* impl(const spSkeleton* self) {
    return static_cast<const SkeletonImpl*>(self);
}

class CacheBuilder {
public:
    explicit CacheBuilder(SkeletonImpl* skeleton) : skeleton_(skeleton) {}

    void build() {
        skeleton_->updateCache.clear();
        skeleton_->updateCacheReset.clear();
        for (int i = 0; i < skeleton_->bonesCount; ++i) {
            skeleton_->bones[i]->sorted = 0;
        }
        const int constraintCount = skeleton_->ikConstraintsCount + skeleton_->transformConstraintsCount +
                                    skeleton_->pathConstraintsCount;
        // Constraints go in their order; each pulls in the bones it needs first.
        for (int order = 0; order < constraintCount; ++order) {
            sortConstraintOfOrder(order);
        }
        for (int i = 0; i < skeleton_->bonesCount; ++i) {
            sortBone(skeleton_->bones[i]);
        }
    }

private:
    void sortConstraintOfOrder(int order) {
        for (int i = 0; i < skeleton_->ikConstraintsCount; ++i) {
            if (skeleton_->ikConstraints[i]->data->order == order) {
                sortIk(skeleton_->ikConstraints[i]);
                return;
            }
        }
        for (int i = 0; i < skeleton_->transformConstraintsCount; ++i) {
            if (skeleton_->transformConstraints[i]->data->order == order) {
                sortTransform(skeleton_->transformConstraints[i]);
                return;
            }
        }
        for (int i = 0; i < skeleton_->pathConstraintsCount; ++i) {
            if (skeleton_->pathConstraints[i]->data->order == order) {
                sortPath(skeleton_->pathConstraints[i]);
                return;
            }
        }
    }

    bool inCache(const spBone* bone) const {
        for (const UpdateItem& item : skeleton_->updateCache) {
            if (item.kind == UpdateKind::Bone && item.object == bone) {
                return true;
            }
        }
        return false;
    }

    void sortIk(spIkConstraint* constraint) {
        if (constraint->bonesCount == 0 || !constraint->target) {
            return;
        }
        sortBone(constraint->target);
        spBone* parent = constraint->bones[0];
        sortBone(parent);
        spBone* child = constraint->bones[constraint->bonesCount - 1];
        if (constraint->bonesCount > 1 && !inCache(child)) {
            skeleton_->updateCacheReset.push_back(child);
        }
        skeleton_->updateCache.push_back(UpdateItem{UpdateKind::Ik, constraint});
        sortReset(parent->children, parent->childrenCount);
        child->sorted = 1;
    }

    void sortTransform(spTransformConstraint* constraint) {
        if (!constraint->target) {
            return;
        }
        sortBone(constraint->target);
        const int count = constraint->bonesCount;
        if (constraint->data->local) {
            for (int i = 0; i < count; ++i) {
                spBone* child = constraint->bones[i];
                if (child->parent) {
                    sortBone(child->parent);
                }
                if (!inCache(child)) {
                    skeleton_->updateCacheReset.push_back(child);
                }
            }
        } else {
            for (int i = 0; i < count; ++i) {
                sortBone(constraint->bones[i]);
            }
        }
        skeleton_->updateCache.push_back(UpdateItem{UpdateKind::Transform, constraint});
        for (int i = 0; i < count; ++i) {
            sortReset(constraint->bones[i]->children, constraint->bones[i]->childrenCount);
        }
        for (int i = 0; i < count; ++i) {
            constraint->bones[i]->sorted = 1;
        }
    }

    void sortPath(spPathConstraint* constraint) {
        spSlot* slot = constraint->target;
        if (!slot) {
            return;
        }
        const int slotIndex = slot->data->index;
        spBone* slotBone = slot->bone;
        const spSkeletonData* data = skeleton_->data;
        if (skeleton_->skin) {
            sortPathSkin(skeleton_->skin, slotIndex, slotBone);
        }
        if (data->defaultSkin && data->defaultSkin != skeleton_->skin) {
            sortPathSkin(data->defaultSkin, slotIndex, slotBone);
        }
        for (int i = 0; i < data->skinsCount; ++i) {
            sortPathSkin(data->skins[i], slotIndex, slotBone);
        }
        sortPathAttachment(slot->attachment, slotBone);
        const int count = constraint->bonesCount;
        for (int i = 0; i < count; ++i) {
            sortBone(constraint->bones[i]);
        }
        skeleton_->updateCache.push_back(UpdateItem{UpdateKind::Path, constraint});
        for (int i = 0; i < count; ++i) {
            sortReset(constraint->bones[i]->children, constraint->bones[i]->childrenCount);
        }
        for (int i = 0; i < count; ++i) {
            constraint->bones[i]->sorted = 1;
        }
    }

    void sortPathSkin(const spSkin* skin, int slotIndex, spBone* slotBone) {
        for (int i = 0;; ++i) {
            const char* name = spSkin_getAttachmentName(skin, slotIndex, i);
            if (!name) {
                return;
            }
            sortPathAttachment(spSkin_getAttachment(skin, slotIndex, name), slotBone);
        }
    }

    void sortPathAttachment(spAttachment* attachment, spBone* slotBone) {
        if (!attachment || attachment->type != SP_ATTACHMENT_PATH) {
            return;
        }
        const auto* path = reinterpret_cast<spPathAttachment*>(attachment);
        const int* pathBones = path->super.bones;
        const int pathBonesCount = path->super.bonesCount;
        if (!pathBones) {
            sortBone(slotBone);
            return;
        }
        for (int i = 0; i < pathBonesCount;) {
            int n = pathBones[i++];
            for (n += i; i < n && i < pathBonesCount; ++i) {
                const int boneIndex = pathBones[i];
                if (boneIndex >= 0 && boneIndex < skeleton_->bonesCount) {
                    sortBone(skeleton_->bones[boneIndex]);
                }
            }
        }
    }

    void sortBone(spBone* bone) {
        if (bone->sorted) {
            return;
        }
        if (bone->parent) {
            sortBone(bone->parent);
        }
        bone->sorted = 1;
        skeleton_->updateCache.push_back(UpdateItem{UpdateKind::Bone, bone});
    }

    static void sortReset(spBone** bones, int count) {
        for (int i = 0; i < count; ++i) {
            spBone* bone = bones[i];
            if (bone->sorted) {
                sortReset(bone->children, bone->childrenCount);
            }
            bone->sorted = 0;
        }
    }

    SkeletonImpl* skeleton_;
};

template <typename T, typename Dispose> void disposeAll(T** items, int count, Dispose dispose) {
    for (int i = 0; i < count; ++i) {
        dispose(items[i]);
    }
    freeArray(items);
}

template <typename T> T* findByDataName(T* const* items, int count, const char* name) {
    if (!name) {
        return nullptr;
    }
    for (int i = 0; i < count; ++i) {
        if (std::strcmp(items[i]->data->name, name) == 0) {
            return items[i];
        }
    }
    return nullptr;
}

} // namespace

spSkeleton* spSkeleton_create(spSkeletonData* data) {
    auto* self = new SkeletonImpl();
    self->data = data;
    self->r = self->g = self->b = self->a = 1;

    self->bonesCount = data->bonesCount;
    self->bones = newArray<spBone*>(self->bonesCount);
    std::vector<int> childCounts(static_cast<std::size_t>(self->bonesCount), 0);
    for (int i = 0; i < self->bonesCount; ++i) {
        spBoneData* boneData = data->bones[i];
        spBone* parent = boneData->parent ? self->bones[boneData->parent->index] : nullptr;
        self->bones[i] = spBone_create(boneData, self, parent);
        if (parent) {
            ++childCounts[static_cast<std::size_t>(boneData->parent->index)];
        }
    }
    for (int i = 0; i < self->bonesCount; ++i) {
        self->bones[i]->children = newArray<spBone*>(childCounts[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < self->bonesCount; ++i) {
        spBone* parent = self->bones[i]->parent;
        if (parent) {
            parent->children[parent->childrenCount++] = self->bones[i];
        }
    }
    self->root = self->bonesCount > 0 ? self->bones[0] : nullptr;

    self->slotsCount = data->slotsCount;
    self->slots = newArray<spSlot*>(self->slotsCount);
    for (int i = 0; i < self->slotsCount; ++i) {
        spSlotData* slotData = data->slots[i];
        self->slots[i] = spSlot_create(slotData, self->bones[slotData->boneData->index]);
    }
    self->drawOrder = copyArray(self->slots, self->slotsCount);

    self->ikConstraintsCount = data->ikConstraintsCount;
    self->ikConstraints = newArray<spIkConstraint*>(self->ikConstraintsCount);
    for (int i = 0; i < self->ikConstraintsCount; ++i) {
        self->ikConstraints[i] = spIkConstraint_create(data->ikConstraints[i], self);
    }
    self->transformConstraintsCount = data->transformConstraintsCount;
    self->transformConstraints = newArray<spTransformConstraint*>(self->transformConstraintsCount);
    for (int i = 0; i < self->transformConstraintsCount; ++i) {
        self->transformConstraints[i] = spTransformConstraint_create(data->transformConstraints[i], self);
    }
    self->pathConstraintsCount = data->pathConstraintsCount;
    self->pathConstraints = newArray<spPathConstraint*>(self->pathConstraintsCount);
    for (int i = 0; i < self->pathConstraintsCount; ++i) {
        self->pathConstraints[i] = spPathConstraint_create(data->pathConstraints[i], self);
    }

    spSkeleton_updateCache(self);
    return self;
}

void spSkeleton_dispose(spSkeleton* self) {
    if (!self) {
        return;
    }
    disposeAll(self->bones, self->bonesCount, spBone_dispose);
    disposeAll(self->slots, self->slotsCount, spSlot_dispose);
    disposeAll(self->ikConstraints, self->ikConstraintsCount, spIkConstraint_dispose);
    disposeAll(self->transformConstraints, self->transformConstraintsCount, spTransformConstraint_dispose);
    disposeAll(self->pathConstraints, self->pathConstraintsCount, spPathConstraint_dispose);
    freeArray(self->drawOrder);
    delete impl(self);
}

void spSkeleton_updateCache(spSkeleton* self) {
    CacheBuilder(impl(self)).build();
}

void spSkeleton_updateWorldTransform(const spSkeleton* self) {
    const SkeletonImpl* skeleton = impl(self);
    for (spBone* bone : skeleton->updateCacheReset) {
        bone->ax = bone->x;
        bone->ay = bone->y;
        bone->arotation = bone->rotation;
        bone->ascaleX = bone->scaleX;
        bone->ascaleY = bone->scaleY;
        bone->ashearX = bone->shearX;
        bone->ashearY = bone->shearY;
        bone->appliedValid = 1;
    }
    for (const UpdateItem& item : skeleton->updateCache) {
        switch (item.kind) {
        case UpdateKind::Bone:
            spBone_updateWorldTransform(static_cast<spBone*>(item.object));
            break;
        case UpdateKind::Ik:
            spIkConstraint_apply(static_cast<spIkConstraint*>(item.object));
            break;
        case UpdateKind::Transform:
            spTransformConstraint_apply(static_cast<spTransformConstraint*>(item.object));
            break;
        case UpdateKind::Path:
            spPathConstraint_apply(static_cast<spPathConstraint*>(item.object));
            break;
        }
    }
}

void spSkeleton_setToSetupPose(const spSkeleton* self) {
    spSkeleton_setBonesToSetupPose(self);
    spSkeleton_setSlotsToSetupPose(self);
}

void spSkeleton_setBonesToSetupPose(const spSkeleton* self) {
    for (int i = 0; i < self->bonesCount; ++i) {
        spBone_setToSetupPose(self->bones[i]);
    }
    for (int i = 0; i < self->ikConstraintsCount; ++i) {
        spIkConstraint* constraint = self->ikConstraints[i];
        constraint->bendDirection = constraint->data->bendDirection;
        constraint->mix = constraint->data->mix;
    }
    for (int i = 0; i < self->transformConstraintsCount; ++i) {
        spTransformConstraint* constraint = self->transformConstraints[i];
        const spTransformConstraintData* data = constraint->data;
        constraint->rotateMix = data->rotateMix;
        constraint->translateMix = data->translateMix;
        constraint->scaleMix = data->scaleMix;
        constraint->shearMix = data->shearMix;
    }
    for (int i = 0; i < self->pathConstraintsCount; ++i) {
        spPathConstraint* constraint = self->pathConstraints[i];
        const spPathConstraintData* data = constraint->data;
        constraint->position = data->position;
        constraint->spacing = data->spacing;
        constraint->rotateMix = data->rotateMix;
        constraint->translateMix = data->translateMix;
    }
}

void spSkeleton_setSlotsToSetupPose(const spSkeleton* self) {
    std::copy(self->slots, self->slots + self->slotsCount, self->drawOrder);
    for (int i = 0; i < self->slotsCount; ++i) {
        spSlot_setToSetupPose(self->slots[i]);
    }
}

spBone* spSkeleton_findBone(const spSkeleton* self, const char* boneName) {
    return findByDataName(self->bones, self->bonesCount, boneName);
}

int spSkeleton_findBoneIndex(const spSkeleton* self, const char* boneName) {
    spBone* bone = spSkeleton_findBone(self, boneName);
    return bone ? bone->data->index : -1;
}

spSlot* spSkeleton_findSlot(const spSkeleton* self, const char* slotName) {
    return findByDataName(self->slots, self->slotsCount, slotName);
}

int spSkeleton_findSlotIndex(const spSkeleton* self, const char* slotName) {
    spSlot* slot = spSkeleton_findSlot(self, slotName);
    return slot ? slot->data->index : -1;
}

void spSkeleton_setSkin(spSkeleton* self, spSkin* newSkin) {
    if (newSkin) {
        if (self->skin) {
            spSkin_attachAll(newSkin, self, self->skin);
        } else {
            for (int i = 0; i < self->slotsCount; ++i) {
                spSlot* slot = self->slots[i];
                if (slot->data->attachmentName) {
                    spAttachment* attachment = spSkin_getAttachment(newSkin, i, slot->data->attachmentName);
                    if (attachment) {
                        spSlot_setAttachment(slot, attachment);
                    }
                }
            }
        }
    }
    self->skin = newSkin;
    // Path constraints depend on the bones of the skin's path attachments.
    if (self->pathConstraintsCount > 0) {
        spSkeleton_updateCache(self);
    }
}

int spSkeleton_setSkinByName(spSkeleton* self, const char* skinName) {
    if (!skinName) {
        spSkeleton_setSkin(self, nullptr);
        return 1;
    }
    spSkin* skin = spSkeletonData_findSkin(self->data, skinName);
    if (!skin) {
        return 0;
    }
    spSkeleton_setSkin(self, skin);
    return 1;
}

spAttachment* spSkeleton_getAttachmentForSlotName(const spSkeleton* self, const char* slotName,
                                                  const char* attachmentName) {
    const int slotIndex = spSkeletonData_findSlotIndex(self->data, slotName);
    return slotIndex < 0 ? nullptr : spSkeleton_getAttachmentForSlotIndex(self, slotIndex, attachmentName);
}

spAttachment* spSkeleton_getAttachmentForSlotIndex(const spSkeleton* self, int slotIndex,
                                                   const char* attachmentName) {
    if (slotIndex < 0 || !attachmentName) {
        return nullptr;
    }
    if (self->skin) {
        spAttachment* attachment = spSkin_getAttachment(self->skin, slotIndex, attachmentName);
        if (attachment) {
            return attachment;
        }
    }
    return self->data->defaultSkin ? spSkin_getAttachment(self->data->defaultSkin, slotIndex, attachmentName)
                                   : nullptr;
}

int spSkeleton_setAttachment(spSkeleton* self, const char* slotName, const char* attachmentName) {
    spSlot* slot = spSkeleton_findSlot(self, slotName);
    if (!slot) {
        return 0;
    }
    if (!attachmentName) {
        spSlot_setAttachment(slot, nullptr);
        return 1;
    }
    spAttachment* attachment = spSkeleton_getAttachmentForSlotIndex(self, slot->data->index, attachmentName);
    if (!attachment) {
        return 0;
    }
    spSlot_setAttachment(slot, attachment);
    return 1;
}

spIkConstraint* spSkeleton_findIkConstraint(const spSkeleton* self, const char* constraintName) {
    return findByDataName(self->ikConstraints, self->ikConstraintsCount, constraintName);
}

spTransformConstraint* spSkeleton_findTransformConstraint(const spSkeleton* self,
                                                          const char* constraintName) {
    return findByDataName(self->transformConstraints, self->transformConstraintsCount, constraintName);
}

spPathConstraint* spSkeleton_findPathConstraint(const spSkeleton* self, const char* constraintName) {
    return findByDataName(self->pathConstraints, self->pathConstraintsCount, constraintName);
}

void spSkeleton_update(spSkeleton* self, float deltaTime) {
    self->time += deltaTime;
}
