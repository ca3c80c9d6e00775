#pragma once
/* A slot of a skeleton instance: colour, the shown attachment and the deform of that attachment
 * (attachmentVertices: empty, or the replacement vertices/offsets set by deform timelines). */

#include "spine/Attachment.h"
#include "spine/Bone.h"
#include "spine/SlotData.h"

SP_C_BEGIN

typedef struct spSlot {
    spSlotData* data;
    spBone* bone;
    spColor color;
    spColor* darkColor;
    spAttachment* attachment;

    int attachmentVerticesCapacity;
    int attachmentVerticesCount;
    float* attachmentVertices;
} spSlot;

spSlot* spSlot_create(spSlotData* data, spBone* bone);
void spSlot_dispose(spSlot* self);

/* Shows the attachment (null: none); a change clears the deform and restarts the attachment time. */
void spSlot_setAttachment(spSlot* self, spAttachment* attachment);
void spSlot_setAttachmentTime(spSlot* self, float time);
float spSlot_getAttachmentTime(const spSlot* self);
void spSlot_setToSetupPose(spSlot* self);

SP_C_END
