// Slot setup data and slot state.
#include "spine/Slot.h"

#include "Internal.h"
#include "spine/Skeleton.h"

using namespace spine_detail;

namespace {
// The time the current attachment was set, kept beside the public struct.
struct SlotImpl : spSlot {
    // Holds a reading of the skeleton's clock, not an elapsed time.
    float attachmentTime = 0;
};
} // namespace

spSlotData* spSlotData_create(const int index, const char* name, spBoneData* boneData) {
    auto* self = new spSlotData();
    self->index = index;
    self->name = copyString(name);
    self->boneData = boneData;
    self->color = spColor{1, 1, 1, 1};
    self->blendMode = SP_BLEND_MODE_NORMAL;
    return self;
}

// Frees both strings and the dark color, but not the bone data, which is merely referenced.
void spSlotData_dispose(spSlotData* self) {
    if (self) {
        freeString(self->name);
        freeString(self->attachmentName);
        delete self->darkColor;
        delete self;
    }
}

void spSlotData_setAttachmentName(spSlotData* self, const char* attachmentName) {
    freeString(self->attachmentName);
    self->attachmentName = copyString(attachmentName);
}

spSlot* spSlot_create(spSlotData* data, spBone* bone) {
    auto* self = new SlotImpl();
    self->data = data;
    self->bone = bone;
    // The slot gets its own dark color if the setup data has one. The setup pose call below then
    // fills it, and it needs data and bone to be set already.
    if (data->darkColor) {
        self->darkColor = new spColor{0, 0, 0, 1};
    }
    spSlot_setToSetupPose(self);
    return self;
}

void spSlot_dispose(spSlot* self) {
    if (self) {
        freeArray(self->attachmentVertices);
        delete self->darkColor;
        // Deleted as SlotImpl, the type spSlot_create allocated.
        delete static_cast<SlotImpl*>(self);
    }
}

// Setting the attachment already shown changes nothing, so its time and deform vertices survive. A
// different one restarts the time and drops the deform by zeroing the count, while the buffer is
// kept for reuse.
void spSlot_setAttachment(spSlot* self, spAttachment* attachment) {
    if (attachment == self->attachment) {
        return;
    }
    self->attachment = attachment;
    static_cast<SlotImpl*>(self)->attachmentTime = self->bone->skeleton->time;
    self->attachmentVerticesCount = 0;
}

// Takes an elapsed time and stores the matching start: at skeleton time 10, a value of 3 stores 7,
// and the getter returns 5 once the skeleton reaches 12.
void spSlot_setAttachmentTime(spSlot* self, float time) {
    static_cast<SlotImpl*>(self)->attachmentTime = self->bone->skeleton->time - time;
}

float spSlot_getAttachmentTime(const spSlot* self) {
    return self->bone->skeleton->time - static_cast<const SlotImpl*>(self)->attachmentTime;
}

void spSlot_setToSetupPose(spSlot* self) {
    self->color = self->data->color;
    if (self->darkColor && self->data->darkColor) {
        *self->darkColor = *self->data->darkColor;
    }
    if (!self->data->attachmentName) {
        spSlot_setAttachment(self, nullptr);
    } else {
        // Cleared first so that finding the same attachment again does not hit the early return in
        // spSlot_setAttachment, and its time and deform are reset.
        self->attachment = nullptr;
        spSlot_setAttachment(self, spSkeleton_getAttachmentForSlotIndex(
                                       self->bone->skeleton, self->data->index, self->data->attachmentName));
    }
}

// The buffer grows but does not shrink: with capacity 8, a count of 6 reuses it and a count of 12
// allocates anew, copying the values in use. Growth frees the old buffer, so earlier pointers to
// it become invalid.
float* spine_detail::setSlotDeformSize(spSlot* slot, int count) {
    if (count > slot->attachmentVerticesCapacity) {
        float* vertices = newArray<float>(count);
        for (int i = 0; i < slot->attachmentVerticesCount; ++i) {
            vertices[i] = slot->attachmentVertices[i];
        }
        freeArray(slot->attachmentVertices);
        slot->attachmentVertices = vertices;
        slot->attachmentVerticesCapacity = count;
    }
    slot->attachmentVerticesCount = count;
    return slot->attachmentVertices;
}
